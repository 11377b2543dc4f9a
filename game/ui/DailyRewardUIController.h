#pragma once

#include "game/ui/UICanvasElement.h"

namespace game {

/// The seven-day reward screen; its day buttons claim. The vehicle stands still while it is open.
class DailyRewardUIController : public UICanvasElement {
public:
    void Activate() override;
    void Deactivate() override;
    /// Closes the screen through the registry.
    void OnExitButtonPressed();

    static void Declare(engine::Declaration<DailyRewardUIController>& d);
};

} // namespace game
