/*
 * Turns an asset path into a shared clip. LoadAudioClip asks the cache, whose loader reads the WAV
 * file, checks it and keeps just the name and length; ReadValue takes the same route for
 * serialized fields. A failed step in the loader gives null.
 */
#include "engine/audio/AudioClipAsset.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCache.h"
#include "engine/assets/AssetFile.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

/// Ten minutes of CD-quality stereo is about 100 MB; the game's clips are far shorter, so a larger file
/// is refused before it is read.
constexpr std::size_t kMaxClipFileBytes = 128u * 1024u * 1024u;

std::shared_ptr<const AudioClip> LoadFromFile(const std::string& path) {
    const std::string file = path + ".wav";
    std::optional<std::string> bytes = ReadAssetBytes(file, kMaxClipFileBytes);
    if (!bytes) {
        return nullptr;
    }
    std::string problem;
    std::optional<WavInfo> info = ReadWavInfo(*bytes, problem);
    if (!info) {
        Log::Error(file + ": " + problem);
        return nullptr;
    }
    // The size limit does not bound the length: 8-bit mono at 8000 Hz takes 8000 bytes a second,
    // so 1000 seconds fit in about 8 MB. Exactly 600 seconds still passes.
    if (info->Length() > kMaxClipSeconds) {
        Log::Error(file + ": " + std::to_string(info->Length()) + " seconds is longer than the " +
                   std::to_string(kMaxClipSeconds) + " allowed");
        return nullptr;
    }
    return AudioClip::Create(AssetName(path), info->Length());
}

AssetCache<const AudioClip>& Cache() {
    // Built on the first call, so it does not depend on the initialization order of other globals.
    static AssetCache<const AudioClip> cache(&LoadFromFile);
    return cache;
}

} // namespace

std::shared_ptr<const AudioClip> LoadAudioClip(const std::string& path) {
    return Cache().Get(path);
}

bool ReadValue(const Json& value, std::shared_ptr<const AudioClip>& out, ReadContext& context) {
    return ReadSharedAsset(value, out, context, &LoadAudioClip);
}

} // namespace engine
