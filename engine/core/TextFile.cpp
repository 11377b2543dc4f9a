/*
 * Reads whole files into strings and joins relative paths to a folder. ReadTextFile streams
 * whatever it can open, with no size limit. ReadBoundedFile opens first and then checks type and
 * size on the open descriptor, so the checks and the reads concern the same file even if the path
 * is replaced meanwhile.
 */
#include "engine/core/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    // A copy would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

std::string Failed(const char* what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

} // namespace

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::optional<std::string> ReadBoundedFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string& problem) {
    // Without O_NONBLOCK opening a FIFO would wait for a writer.
    const Descriptor descriptor(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (descriptor.get() < 0) {
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist
        // either.
        problem = errno == ENOENT || errno == ENOTDIR ? kFileNotFound : Failed("cannot be opened", errno);
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(descriptor.get(), &status) != 0) {
        problem = Failed("cannot be read", errno);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        problem = S_ISDIR(status.st_mode) ? "is a folder, not a file" : "is not a regular file";
        return std::nullopt;
    }
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size > maxBytes) {
        problem = std::to_string(size) + " bytes is more than the " + std::to_string(maxBytes) + " allowed";
        return std::nullopt;
    }
    // The buffer is fixed at the size just checked, so a file that grows meanwhile is cut there
    // and the limit still holds.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    // One read may return fewer bytes than asked for, so the loop goes on from done until the
    // buffer is full.
    while (done < bytes.size()) {
        const ssize_t count = ::read(descriptor.get(), bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            problem = Failed("cannot be read", errno);
            return std::nullopt;
        }
        if (count == 0) {
            break; // shrank while being read
        }
        done += static_cast<std::size_t>(count);
    }
    // Drops the zero bytes left over when the file ended early.
    bytes.resize(done);
    return bytes;
}

std::optional<std::filesystem::path> PathInside(const std::filesystem::path& folder,
                                                std::string_view relative) {
    const std::filesystem::path path(relative);
    const std::filesystem::path inside = path.lexically_normal();
    // Normalising leaves an escaping ".." at the front, so testing the first part is enough:
    // "a/../b" becomes "b" and passes, "a/../../b" becomes "../b" and is refused.
    if (path.has_root_path() || (!inside.empty() && *inside.begin() == "..")) {
        return std::nullopt;
    }
    return folder / inside;
}

} // namespace engine
