#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine::gl {

/// The current framebuffer's pixels as RGBA8, top row first, as image files store them.
std::vector<std::uint8_t> ReadPixels(int width, int height);

/// Writes RGBA8 pixels (top row first) as a PNG file; false, logged, when it cannot.
bool WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint8_t>& pixels);

} // namespace engine::gl
