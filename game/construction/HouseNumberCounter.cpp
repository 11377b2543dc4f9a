/*
 * Fills the label once at Start and again whenever the world manager reports a new finished count;
 * without a world manager the label is left untouched.
 */
#include "game/construction/HouseNumberCounter.h"

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "game/construction/ConstructionWorldManager.h"

namespace game {

void HouseNumberCounter::Declare(engine::Declaration<HouseNumberCounter>& d) {
    d.Field("displayValue", &HouseNumberCounter::displayValue);
}

void HouseNumberCounter::Start() {
    ConstructionWorldManager* world = ConstructionWorldManager::Instance();
    if (world == nullptr) {
        return;
    }
    // Read before the first Show, which prints it; otherwise the label would start as "3/0".
    totalTiles = world->NumTiles();
    Show(world->NumTilesFinished());
    world->OnNumFinishedTilesChanged.Add(this, [this](int finished) { Show(finished); });
}

void HouseNumberCounter::Show(int finished) {
    if (displayValue) {
        displayValue->SetText(fmt::format("{0}/{1}", finished, totalTiles));
    }
}

} // namespace game
