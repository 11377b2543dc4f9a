/*
 * Reads, writes, checks and moves files whose paths ResolvePath turns into real ones from a name
 * and a TargetDirectory. A write goes through a temporary file in a fixed order: WriteAll, flush,
 * close, rename, then SyncFolder; swapping the flush and the rename could leave the final name on
 * a file whose bytes never reached the disk. Failures leave as FileOperationException naming the
 * target file, except in FileExists and TryReadTextFile, which turn them into false or no value.
 * No state is kept between calls.
 */
#include "kit/core/DefaultFileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "kit/core/FileOperationException.h"

namespace Tarvik::Sdk::Foundation {

namespace {

// A full disk and a used-up quota both count as NoDiskSpace, so a caller can tell them from other
// faults.
FileOperationError ErrorKind(int error) {
    return error == ENOSPC || error == EDQUOT ? FileOperationError::NoDiskSpace : FileOperationError::Other;
}

// Takes the error number as an argument because errno may be overwritten by any call made before
// the throw.
[[noreturn]] void ThrowErrno(const std::filesystem::path& file, const std::string& what, int error) {
    throw FileOperationException(file.string(), ErrorKind(error), what + ": " + std::strerror(error));
}

void WriteAll(int descriptor, const std::string& text, const std::filesystem::path& file) {
    size_t written = 0;
    // write may take only part of the text: with 10 bytes to write and 6 taken, the next round
    // starts at offset 6 and asks for 4. Empty text makes no call at all and leaves an empty file.
    while (written < text.size()) {
        const ssize_t count = ::write(descriptor, text.data() + written, text.size() - written);
        // A signal that interrupts the call before any byte is written is no failure; the same
        // range is tried again.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // A result of 0 sets no errno, so EIO stands in for it; carrying on instead could loop for
        // ever.
        if (count <= 0) {
            ThrowErrno(file, "Cannot write file", count < 0 ? errno : EIO);
        }
        written += static_cast<size_t>(count);
    }
}

// The rename itself is only durable once the folder's entry is on the disk too.
void SyncFolder(const std::filesystem::path& file) {
    // A bare file name has no parent part, and its entry lies in the current folder.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        ThrowErrno(file, "Cannot open folder to flush it", errno);
    }
    const int synced = ::fsync(descriptor);
    // Kept before close, which may set errno itself. Since close comes first in the condition
    // below, the descriptor is released even when the flush failed, and the flush's error is the
    // one reported.
    const int syncError = errno;
    if (::close(descriptor) != 0 || synced != 0) {
        ThrowErrno(file, "Cannot flush folder", synced != 0 ? syncError : errno);
    }
}

// Writes the text to a new file and flushes it; on any failure the file is removed again.
void WriteDurably(const std::filesystem::path& temporary, const std::filesystem::path& file,
                  const std::string& text) {
    // O_TRUNC lets a temporary file left by an interrupted write be reused without its old bytes.
    // The mode 0644 is narrowed further by the process's umask.
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        ThrowErrno(file, "Cannot create file", errno);
    }
    try {
        WriteAll(descriptor, text, file);
        if (::fsync(descriptor) != 0) {
            ThrowErrno(file, "Cannot flush file", errno);
        }
    } catch (...) {
        ::close(descriptor);
        ::unlink(temporary.c_str());
        // The exception already holds its error text, so the close and unlink above cannot change
        // what is reported.
        throw;
    }
    // This close stays outside the try block; inside it, a failed close would send the same
    // descriptor to close a second time. Its result matters because some file systems report a
    // write error only here.
    if (::close(descriptor) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        ThrowErrno(file, "Cannot close file", error);
    }
}

} // namespace

// A path that cannot be resolved and a file system error both read as false; the error_code
// overload keeps is_regular_file from throwing. A folder at the path is false too.
bool DefaultFileSystem::FileExists(const std::string& path, TargetDirectory directory) {
    try {
        std::error_code error;
        return std::filesystem::is_regular_file(ResolvePath(path, directory), error);
    } catch (const FileOperationException&) {
        return false;
    }
}

std::string DefaultFileSystem::ReadTextFile(const std::string& path, TargetDirectory directory,
                                            std::size_t maxBytes) {
    const std::filesystem::path file = ResolvePath(path, directory);
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        std::error_code error;
        // The stream gives no reason for a failed open, so existence is asked separately. If that
        // question fails as well, exists returns false and the file is reported as FileNotFound.
        const bool missing = !std::filesystem::exists(file, error);
        throw FileOperationException(file.string(),
                                     missing ? FileOperationError::FileNotFound : FileOperationError::Other,
                                     "Cannot open file");
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // A file of exactly maxBytes passes. When the size cannot be told, the limit is skipped and
    // the read goes on.
    if (!error && size > maxBytes) {
        throw FileOperationException(file.string(), FileOperationError::Other,
                                     "File is larger than " + std::to_string(maxBytes) + " bytes");
    }
    std::ostringstream text;
    text << stream.rdbuf();
    // The check is on stream, not on text: an empty file inserts nothing, which sets the fail bit
    // of text only, and an empty string is returned.
    if (stream.bad()) {
        throw FileOperationException(file.string(), FileOperationError::Other, "Cannot read file");
    }
    return text.str();
}

std::optional<std::string> DefaultFileSystem::TryReadTextFile(const std::string& path,
                                                              TargetDirectory directory) {
    try {
        return ReadTextFile(path, directory);
    } catch (const FileOperationException&) {
        return std::nullopt;
    }
}

void DefaultFileSystem::WriteTextFile(const std::string& path, TargetDirectory directory,
                                      const std::string& text) {
    const std::filesystem::path file = ResolvePath(path, directory);
    std::error_code error;
    if (file.has_parent_path()) {
        // Folders that already exist are no error here, so repeated writes to one place pass.
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            throw FileOperationException(file.string(), FileOperationError::Other,
                                         "Cannot create folder: " + error.message());
        }
    }
    std::filesystem::path temporary = file;
    // += adds to the file name without a separator, so "save.json" becomes "save.json.tmp" in the
    // same folder. That keeps the rename within one folder, where it can replace the target in one
    // step.
    temporary += ".tmp";
    WriteDurably(temporary, file, text);
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        ThrowErrno(file, "Cannot replace file", renameError);
    }
    // If this throws, the rename has already happened: the target holds the new text, though the
    // change may not outlast a power cut.
    SyncFolder(file);
}

// Creates no folders, unlike WriteTextFile, so the parent of newPath must exist. A file already at
// newPath is replaced.
void DefaultFileSystem::MoveFile(const std::string& path, const std::string& newPath,
                                 TargetDirectory directory) {
    const std::filesystem::path from = ResolvePath(path, directory);
    const std::filesystem::path to = ResolvePath(newPath, directory);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        const int error = errno;
        throw FileOperationException(from.string(),
                                     error == ENOENT ? FileOperationError::FileNotFound : ErrorKind(error),
                                     std::string("Cannot move file: ") + std::strerror(error));
    }
    SyncFolder(to);
}

} // namespace Tarvik::Sdk::Foundation
