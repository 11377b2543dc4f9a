#pragma once

#include <string>
#include <vector>

namespace engine {

class Sprite;

/// The sprites a label's <sprite=N> tags draw, by index.
struct TextSpriteAsset {
    /// Name, for log lines.
    std::string name;
    /// The sprites by index.
    std::vector<const Sprite*> sprites;
};

} // namespace engine
