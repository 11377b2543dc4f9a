/*
 * Owns the single default file system; callers borrow the reference and must not delete it.
 */
#include "kit/core/IFileSystem.h"

#include "kit/core/DefaultFileSystem.h"

namespace Tarvik::Sdk::Foundation {

IFileSystem& IFileSystem::Default() {
    static DefaultFileSystem fileSystem;
    return fileSystem;
}

} // namespace Tarvik::Sdk::Foundation
