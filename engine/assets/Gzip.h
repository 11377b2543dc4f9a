#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace engine {

/// A gzip stream that could not be read or written, or that inflates past its bound.
class GzipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The bytes as one gzip member (RFC 1952).
std::vector<std::uint8_t> GzipCompress(std::span<const std::uint8_t> bytes);

/// The payload of a gzip stream; throws GzipError for a stream that is not gzip, is cut short or
/// inflates past maxBytes.
std::vector<std::uint8_t> GzipDecompress(std::span<const std::uint8_t> bytes, std::size_t maxBytes);

} // namespace engine
