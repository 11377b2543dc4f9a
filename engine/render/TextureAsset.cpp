/*
 * Reads an image file, checks its size from the header, then decodes it into a Texture with four
 * channels. LoadTexture and the field reader share one cache over the path loader, while
 * DecodeTexture works on bytes in memory and caches nothing. A failure at any step gives null.
 */
#include "engine/render/TextureAsset.h"

#include <stb/stb_image.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCache.h"
#include "engine/assets/AssetFile.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

/// A compressed file of the largest allowed texture stays well below this.
constexpr std::size_t kMaxTextureFileBytes = 32u * 1024u * 1024u;
// The decoder is asked for this many channels whatever the file holds, so a grey or RGB image also
// ends up as RGBA.
constexpr int kChannels = 4;

// The decoder's terse reasons, said as what happened to the file.
std::string DecodeProblem(const char* reason) {
    // A string view must not be built from a null pointer, so a missing reason becomes empty text.
    const std::string_view text = reason != nullptr ? reason : "";
    if (text == "outofdata") {
        return "the image data ends before the picture does (a cut-off file)";
    }
    if (text == "outofmem") {
        return "the image data asks for more memory than a picture of its size needs (a damaged file)";
    }
    return "the image cannot be decoded (" + std::string(text) + ")";
}

std::shared_ptr<Texture> LoadTextureFile(const std::string& path) {
    const std::string file = path + ".png";
    std::optional<std::string> bytes = ReadAssetBytes(file, kMaxTextureFileBytes);
    if (!bytes) {
        return nullptr;
    }
    std::shared_ptr<Texture> texture = DecodeTexture(*bytes, file);
    if (texture != nullptr) {
        // Decoding names the texture after the file, extension included, for its error messages;
        // the asset's name replaces that here.
        texture->name = AssetName(path);
    }
    return texture;
}

AssetCache<Texture>& TextureCache() {
    static AssetCache<Texture> cache(&LoadTextureFile);
    return cache;
}

} // namespace

std::shared_ptr<Texture> DecodeTexture(std::string_view bytes, const std::string& name) {
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // Used only after the check below has shown that the size fits an int.
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // The size is checked before decoding, so a huge image costs no memory.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX) ||
        stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
        Log::Error(name + ": not a readable image");
        return nullptr;
    }
    // A side of exactly kMaxTextureSide passes.
    if (width > kMaxTextureSide || height > kMaxTextureSide) {
        Log::Error(name + ": " + std::to_string(width) + "x" + std::to_string(height) +
                   " pixels is larger than the " + std::to_string(kMaxTextureSide) + " allowed on a side");
        return nullptr;
    }
    // The channels output receives the file's own count, not the four asked for, so the copy below
    // uses kChannels.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, kChannels);
    if (pixels == nullptr) {
        Log::Error(name + ": " + DecodeProblem(stbi_failure_reason()));
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->name = name;
    texture->width = width;
    texture->height = height;
    // The cast comes first so the whole product is computed in size_t; 4096 by 4096 pixels take
    // 67,108,864 bytes.
    texture->pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * kChannels);
    // The decoder's buffer is separate from the vector and must be released through the decoder's
    // own function.
    stbi_image_free(pixels);
    return texture;
}

std::shared_ptr<const Texture> LoadTexture(const std::string& path) {
    return TextureCache().Get(path);
}

bool ReadValue(const Json& value, std::shared_ptr<const Texture>& out, ReadContext& context) {
    return ReadSharedAsset(value, out, context, &LoadTexture);
}

} // namespace engine
