#pragma once

#include <string>

#include "engine/serialization/Declaration.h"

namespace game {

/// A record naming one scene (a world's day scene).
struct GameScene {
    std::string SceneName;

    static void Declare(engine::Declaration<GameScene>& d) { d.Field("SceneName", &GameScene::SceneName); }
};

} // namespace game
