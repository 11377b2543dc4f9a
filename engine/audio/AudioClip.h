#pragma once

#include <memory>
#include <string>

namespace engine {

/// A sound: its name and length in seconds. Shared by the sources that play it.
class AudioClip {
public:
    AudioClip(std::string name, float length);
    /// A shared clip.
    static std::shared_ptr<const AudioClip> Create(std::string name, float length);

    /// The clip's name.
    const std::string& Name() const { return name_; }
    /// Seconds of sound at pitch 1.
    float Length() const { return length_; }

private:
    std::string name_;
    float length_;
};

} // namespace engine
