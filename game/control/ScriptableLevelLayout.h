#pragma once

#include <string>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/control/ScriptableGameWorld.h"

namespace game {

/// One order of the game worlds.
class ScriptableLevelLayout : public engine::ScriptableObject {
public:
    /// The layout's identifier.
    std::string LayoutIDTag;
    /// The worlds in play order.
    std::vector<engine::Ref<ScriptableGameWorld>> AllGameWorlds;

    static void Declare(engine::Declaration<ScriptableLevelLayout>& d) {
        d.Field("LayoutIDTag", &ScriptableLevelLayout::LayoutIDTag);
        d.Field("AllGameWorlds", &ScriptableLevelLayout::AllGameWorlds);
    }
};

} // namespace game
