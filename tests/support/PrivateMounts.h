#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

/// A mount made only inside the child of RunWithPrivateMounts.
struct PrivateMount {
    enum class Kind {
        /// The folder or file bound over itself, read-only: writes fail as on a read-only disk, also
        /// for root, whom file permissions do not stop.
        ReadOnly,
        /// A new memory file system of `bytes` over the folder: writes past it fail as on a full disk.
        Small,
    };
    Kind kind;
    std::filesystem::path path;
    std::size_t bytes = 0;
};

/// Runs the body in a child process with a mount namespace of its own, where the mounts are made; the
/// rest of the system never sees them. The child's failed expectations fail the calling test. Returns
/// why the namespace could not be made (then the body did not run), or empty.
std::string RunWithPrivateMounts(const std::vector<PrivateMount>& mounts, const std::function<void()>& body);

} // namespace testing_support
