#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

/// The sprites a label's <sprite=N> tags draw, by index.
struct TextSpriteAsset {
    /// Name, for log lines.
    std::string name;
    /// The sprites by index.
    std::vector<std::shared_ptr<const Sprite>> sprites;
};

} // namespace engine
