/*
 * Joins two 64-bit random numbers into one id.
 */
#include "kit/core/Guid.h"

#include <random>

#include <fmt/format.h>

namespace Tarvik::Sdk::Foundation {

std::string NewGuid() {
    // Each thread seeds its own generator, so calls need no lock.
    thread_local std::mt19937_64 generator{(static_cast<uint64_t>(std::random_device{}()) << 32) |
                                           std::random_device{}()};
    // Zero padding keeps the length at 32 digits.
    return fmt::format("{:016x}{:016x}", generator(), generator());
}

} // namespace Tarvik::Sdk::Foundation
