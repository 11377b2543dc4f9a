#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/prefs/Prefs.h"
#include "engine/serialization/Declaration.h"
#include "game/control/ControlKeys.h"
#include "game/vehicle/PlayerArrowQueue.h"

namespace game {

/// The player's tutorial and guidance arrow queue. The first-level tutorial is a stand-in until it is
/// built: the stored completion, the grinders its hints may point at and the cart hint's starts. The
/// arrow queue is `PlayerArrowQueue`.
class PlayerTutorialController : public engine::Behaviour {
public:
    using ArrowPriority = PlayerArrowQueue::ArrowPriority;

    /// True once the first-level tutorial was completed (stored "TutorialCompleted" is 1).
    static bool TutorialCompleted() { return engine::Prefs::GetInt(ControlKeys::TutorialCompleted, 0) == 1; }
    /// Set while the level is torn down: objects destroyed during the unload cannot re-point the arrow.
    bool BeingDestroyed = false;

    /// Queues a target for the arrow (larger priorities win, ties to the earliest).
    void EnqueueArrowTarget(ITutorialReceiver* receiver, GameplayArrow::ArrowType arrowType, int priority) {
        if (!BeingDestroyed) {
            arrowQueue.EnqueueArrowTarget(receiver, arrowType, priority);
        }
    }
    /// Takes every entry of the receiver out of the queue.
    void DequeueArrowTarget(ITutorialReceiver* receiver) {
        if (!BeingDestroyed) {
            arrowQueue.DequeueArrowTarget(receiver);
        }
    }
    /// Points the arrow at the best entry.
    void RefreshArrows() { arrowQueue.RefreshArrows(); }
    /// The arrow queue.
    const PlayerArrowQueue& ArrowQueue() const { return arrowQueue; }
    /// The scene's one arrow.
    GameplayArrow* Arrow() const { return arrowQueue.arrow.Get(); }
    void SetArrow(GameplayArrow* arrow) { arrowQueue.arrow = arrow; }

    /// Registers a grinder that the first-level hints may point at.
    void AddGrinder(engine::Behaviour& grinder) { grinders.emplace_back(&grinder); }
    /// The grinders registered, in order.
    const std::vector<engine::Ref<engine::Behaviour>>& Grinders() const { return grinders; }
    /// Starts the trailer-cart hint.
    void ActivateCartTutorial() { ++cartTutorialStarts; }
    /// How often the trailer-cart hint was started.
    int CartTutorialStarts() const { return cartTutorialStarts; }

    void OnEnable() override { RefreshArrows(); }

    static void Declare(engine::Declaration<PlayerTutorialController>& d) {
        d.Property(
            "arrow", [](const PlayerTutorialController& self) { return self.arrowQueue.arrow; },
            [](PlayerTutorialController& self, engine::Ref<GameplayArrow> arrow) {
                self.arrowQueue.arrow = arrow;
            });
    }

private:
    PlayerArrowQueue arrowQueue;
    std::vector<engine::Ref<engine::Behaviour>> grinders;
    int cartTutorialStarts = 0;
};

} // namespace game
