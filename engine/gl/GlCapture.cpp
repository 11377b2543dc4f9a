/*
 * Reads the framebuffer into memory and encodes such pixels as a PNG. ReadPixels turns OpenGL's
 * bottom-up rows into the order WritePng passes on unchanged, so its result fits as long as both
 * get the same size.
 */
#include "engine/gl/GlCapture.h"

#include <algorithm>

#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/gl/Gl.h"

namespace engine::gl {

std::vector<std::uint8_t> ReadPixels(int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        // With a height of 3, output row 0 comes from source row 2.
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)), row,
                    topDown.begin() + static_cast<std::ptrdiff_t>(row * y));
    }
    return topDown;
}

bool WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint8_t>& pixels) {
    // The size is tested first, as the encoder would read past the end of a shorter vector.
    if (pixels.size() != static_cast<std::size_t>(width) * height * 4 ||
        stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        Log::Format(LogLevel::Error, "Cannot write the screenshot '{}'", path.string());
        return false;
    }
    return true;
}

} // namespace engine::gl
