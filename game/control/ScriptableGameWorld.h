#pragma once

#include <memory>

#include "engine/assets/ScriptableObject.h"
#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteAsset.h"
#include "engine/serialization/Declaration.h"
#include "game/control/GameScene.h"

namespace game {

/// A game world: its picture, the scenes of its two days and its piece of the world map.
class ScriptableGameWorld : public engine::ScriptableObject {
public:
    /// The world's picture.
    std::shared_ptr<const engine::Sprite> DisplaySprite;
    /// The scene of the world's first day (even levels).
    GameScene SceneDay1;
    /// The scene of its second day (odd levels).
    GameScene SceneDay2;
    /// The world's piece of the world map.
    engine::Ref<engine::Template> MapPrefab;

    static void Declare(engine::Declaration<ScriptableGameWorld>& d) {
        d.Field("DisplaySprite", &ScriptableGameWorld::DisplaySprite);
        d.Field("SceneDay1", &ScriptableGameWorld::SceneDay1);
        d.Field("SceneDay2", &ScriptableGameWorld::SceneDay2);
        d.Field("MapPrefab", &ScriptableGameWorld::MapPrefab);
    }
};

} // namespace game
