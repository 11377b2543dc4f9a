#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Image.h"
#include "game/control/ConfigurableTask.h"
#include "game/ui/RewardedADButton.h"

namespace game {

/// One row of the bonus-task choice: its task's picture, and for the premium row the video that unlocks
/// it. Choosing places the task in the level.
class SelectableTask : public engine::Behaviour {
public:
    /// Raised when the row's task has been placed.
    engine::Event<> OnActivated;
    /// Scene data, optional: the picture and the video button (the premium row's).
    engine::Ref<engine::Image> displayImage;
    engine::Ref<RewardedADButton> adButton;

    /// False once a choice was made.
    bool IsSelectable() const { return isSelectable; }
    void SetIsSelectable(bool selectable) { isSelectable = selectable; }
    /// The task offered, or null.
    ConfigurableTask* Task() const { return task.Get(); }

    /// Offers the task.
    void Initialize(ConfigurableTask& offered);
    /// The row's button: the video first where there is one.
    void OnButtonPressed();
    /// Chooses the task: stored for the level, placed in it.
    void ActivateTask();

    static void Declare(engine::Declaration<SelectableTask>& d);

private:
    engine::Ref<ConfigurableTask> task;
    bool isSelectable = true;
};

} // namespace game
