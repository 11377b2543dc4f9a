#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/gameplay/FallingBuildingPiece.h"
#include "game/gameplay/StructureColliderCube.h"
#include "tests/support/EngineTest.h"

namespace game_fixtures {

/// A fresh engine with the game's types and physics settings, a ground whose top is at height 0 around
/// the origin, and the world's mesh caches.
class StructureTest : public testing_support::EngineTest {
protected:
    StructureTest();

    /// An instance of a generated structure template ("House") at a position.
    game::DestructableStructureController* Place(const std::string& name, engine::Vector3 position);
    /// A structure built in code: one cube per entry, holding box chunks at the entry's heights; a
    /// building when isBuilding; configure sets fields before the structure is created.
    game::DestructableStructureController*
    Build(const std::vector<std::vector<float>>& chunkHeights, engine::Vector3 position = {0, 0, 0},
          bool isBuilding = false,
          const std::function<void(game::DestructableStructureController&)>& configure = nullptr);
    /// The cube of a structure by its object's name.
    static game::StructureColliderCube* Cube(game::DestructableStructureController& structure,
                                             const std::string& name);
};

} // namespace game_fixtures
