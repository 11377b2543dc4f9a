#pragma once

#include <filesystem>
#include <string>

namespace app {

/// Holds the data folder for this process while it lives, through a lock on a file in it; two games on
/// one folder would each overwrite the progress of the other. The system drops the lock with the
/// process, however it ends.
class DataFolderLock {
public:
    /// The lock file in the data folder.
    static constexpr const char* kFileName = "rubble.lock";

    /// Takes the lock (making the folder when it is missing); Error tells when another game holds it.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// "the data folder ... is in use by another running game", or empty. A folder that cannot hold a
    /// lock file is not refused: the store reports what it cannot do there.
    const std::string& Error() const { return error_; }

private:
    int descriptor_ = -1;
    std::string error_;
};

} // namespace app
