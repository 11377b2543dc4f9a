#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// An image a material samples: its size in pixels and its decoded pixels, which a windowed build
/// uploads and a headless one only keeps.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    /// RGBA, one byte a channel, rows from the top: width x height x 4 bytes (empty when made in code
    /// without pixels).
    std::vector<std::uint8_t> pixels;
};

} // namespace engine
