#include "app/rubble/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace app {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path file = folder / kFileName;
    // A read-only folder that already holds the file can still be locked through it.
    int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (descriptor < 0) {
        // A folder that cannot hold the lock cannot hold progress either; the store says so itself.
        return;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Only another holder keeps the game from playing; a file system without locks does not.
        if (errno == EWOULDBLOCK) {
            error_ = "the data folder " + folder.string() + " is in use by another running game";
        }
        ::close(descriptor);
        return;
    }
    descriptor_ = descriptor;
}

DataFolderLock::~DataFolderLock() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

} // namespace app
