#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/serialization/ReadContext.h"

namespace engine {

/// Clips longer than this many seconds are refused: the game's sounds are short effects and loops.
inline constexpr float kMaxClipSeconds = 600.0f;

/// The shared clip at an asset path ("audio/Crash" reads audio/Crash.wav); null (logged) when missing,
/// not a WAV file or longer than kMaxClipSeconds.
std::shared_ptr<const AudioClip> LoadAudioClip(const std::string& path);

/// A clip field is {"asset": "audio/Crash"} or null.
bool ReadValue(const Json& value, std::shared_ptr<const AudioClip>& out, ReadContext& context);

} // namespace engine
