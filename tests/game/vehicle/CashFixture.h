#pragma once

#include <vector>

#include "game/gameplay/CashAddUp.h"
#include "game/gameplay/CashPile.h"
#include "game/gameplay/GrinderDropoff.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "tests/game/control/RecordingGameScreens.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace vehicle_fixtures {

/// The player in a flat level with the cash currency, the note pool "CashPayout" and recording
/// screens; cash piles and grinders made from code or from their templates.
class CashTest : public VehicleTest {
protected:
    CashTest();

    /// A cash pile of slots at a position (all slots on its origin).
    game::CashPile* Pile(int slots, engine::Vector3 position = {30.0f, 0.0f, 0.0f});
    /// A grinder whose grinding pile grinds at height 0, paying onto a cash pile or the player's counter,
    /// with a magnet pile of the capacity.
    game::GrinderDropoff* Grinder(game::CashPile* cashPile, int magnetCapacity = 300);
    /// A chunk of a value lying grounded in the level (listed by the game manager).
    game::FallingBuildingPiece* LooseChunk(float value, engine::Vector3 position);
    /// The value of the notes lying on a pile.
    static float Lying(const game::CashPile& pile);
    /// The notes lying on a pile, as pointers.
    static std::vector<game::CollectableCash*> Notes(const game::CashPile& pile);

    game::ScriptableCurrency cash;
    game::CashAddUp* addUp = nullptr;
    game_fixtures::RecordingGameScreens* screens = nullptr;
};

} // namespace vehicle_fixtures
