#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/control/ConfigurableTask.h"

namespace game {

/// The day's bonus task: from level 2 on the player picks a free or a premium task when play begins;
/// the choice ("CurrentTask") is placed again on every reload of the level.
class LevelBonusTaskController : public engine::Behaviour {
public:
    /// First level on which the choice is offered.
    static constexpr int kFirstBonusLevel = 2;

    /// The free task.
    engine::Ref<ConfigurableTask> freeTask;
    /// The task unlocked by a rewarded video.
    engine::Ref<ConfigurableTask> premiumTask;

    void Start() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<LevelBonusTaskController>& d);

private:
    void OfferChoice();
    void StopListening();

    engine::EventHandle stateHandle = 0;
};

} // namespace game
