#pragma once

#include "engine/core/Ref.h"
#include "game/control/ConfigurableTask.h"
#include "game/ui/UICanvasElement.h"

namespace game {

/// The bonus-task choice. Stand-in until its screen is built: it switches its object and keeps the two
/// tasks it offers.
class SelectTaskCanvas : public UICanvasElement {
public:
    /// The free task on offer.
    engine::Ref<ConfigurableTask> FreeTask;
    /// The premium task on offer.
    engine::Ref<ConfigurableTask> PremiumTask;

    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }
    /// Offers the two tasks.
    void Initialize(ConfigurableTask& freeTask, ConfigurableTask& premiumTask) {
        FreeTask = &freeTask;
        PremiumTask = &premiumTask;
    }

    static void Declare(engine::Declaration<SelectTaskCanvas>& d) { d.Inherit<UICanvasElement>(); }
};

} // namespace game
