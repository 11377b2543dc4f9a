#include "game/construction/RoamingPath.h"

#include <algorithm>

#include "engine/spline/Spline.h"
#include "game/construction/ConstructionTileGroupManager.h"

namespace game {

void RoamingPath::Declare(engine::Declaration<RoamingPath>& d) {
    d.Field("spline", &RoamingPath::spline);
    d.Field("restrictionTiles", &RoamingPath::restrictionTiles);
}

bool RoamingPath::CanActivate() const {
    // A zone that has gone counts as not clean: the walk stays shut rather than crossing unknown ground.
    return std::all_of(restrictionTiles.begin(), restrictionTiles.end(),
                       [](const engine::Ref<ConstructionTileGroupManager>& zone) {
                           return zone &&
                                  zone->CurrentState() ==
                                      ConstructionTileGroupManager::TileGroupState::CleanedConstruction;
                       });
}

} // namespace game
