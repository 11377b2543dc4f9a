#include "game/control/MapController.h"

namespace game {

engine::Task<> MapController::DoMapTask() {
    co_return;
}

} // namespace game
