#pragma once

#include "engine/core/Singleton.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// The player entity of a world scene. Stand-in until the player is built: only its registration.
class PlayerController : public engine::Singleton<PlayerController> {
public:
    void Awake() override { CreateSingleton(); }

    static void Declare(engine::Declaration<PlayerController>&) {}
};

} // namespace game
