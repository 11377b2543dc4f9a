#pragma once

#include "engine/assets/ScriptableObject.h"
#include "engine/serialization/Declaration.h"
#include "game/control/GameScene.h"

namespace game {

/// A game world: the scenes of its two days. Stand-in until the world assets are built (picture and
/// map piece come then).
class ScriptableGameWorld : public engine::ScriptableObject {
public:
    /// The scene of the world's first day (even levels).
    GameScene SceneDay1;
    /// The scene of its second day (odd levels).
    GameScene SceneDay2;

    static void Declare(engine::Declaration<ScriptableGameWorld>& d) {
        d.Field("SceneDay1", &ScriptableGameWorld::SceneDay1);
        d.Field("SceneDay2", &ScriptableGameWorld::SceneDay2);
    }
};

} // namespace game
