#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"

namespace engine {
class Spline;
}

namespace game {

class ConstructionTileGroupManager;

/// A walk through the city that citizens follow, open once the zones it crosses are clean.
class RoamingPath : public engine::Behaviour {
public:
    /// Editor-set: the walk.
    engine::Ref<engine::Spline> spline;
    /// Editor-set: the zones the walk crosses; empty for a walk that is always open.
    std::vector<engine::Ref<ConstructionTileGroupManager>> restrictionTiles;

    /// True when no zone restricts the walk, or every one of them is clean and buildable.
    bool CanActivate() const;

    static void Declare(engine::Declaration<RoamingPath>& d);
};

} // namespace game
