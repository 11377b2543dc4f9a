/*
 * Creates world labels from the editor-set templates as children of this canvas and gives each the
 * point it follows. A countdown label also receives its timer through LinkTimer, and
 * DebugSpawnTimer makes such a timer itself before taking the same path.
 */
#include "game/ui/canvas/ConstructionTimerCanvas.h"

#include "engine/scene/Instantiate.h"
#include "game/control/WorldMetaController.h"
#include "game/ui/canvas/BankTimerDisplay.h"
#include "game/ui/canvas/ConstructionTimerDisplay.h"

namespace game {

ConstructionTimerDisplay* ConstructionTimerCanvas::SpawnTimer(std::shared_ptr<IndividualTimer> timer,
                                                              engine::Transform* trackingTransform) {
    if (!timerDisplayObject) {
        return nullptr;
    }
    engine::GameObject* label = engine::Instantiate(*timerDisplayObject, &GetGameObject().GetTransform());
    auto* display = label->GetComponent<ConstructionTimerDisplay>();
    if (display != nullptr) {
        // LinkTimer destroys the label when the timer has already elapsed, so a returned pointer
        // is no promise that the label stays.
        display->LinkTimer(trackingTransform, std::move(timer));
    }
    return display;
}

BankTimerDisplay* ConstructionTimerCanvas::SpawnBankDisplayObject(engine::Transform* targetTransform) {
    if (!bankDisplayObject) {
        return nullptr;
    }
    engine::GameObject* label = engine::Instantiate(*bankDisplayObject, &GetGameObject().GetTransform());
    auto* display = label->GetComponent<BankTimerDisplay>();
    if (display != nullptr) {
        display->trackingTransform = targetTransform;
    }
    return display;
}

ConstructionTimerDisplay* ConstructionTimerCanvas::DebugSpawnTimer(int timerSeconds,
                                                                   engine::Transform* trackingTransform) {
    auto timer = std::make_shared<IndividualTimer>("", IndividualTimer::TimerType::Other);
    // Started before it is linked, because LinkTimer checks at once whether the time has elapsed.
    timer->StartTimer(timerSeconds);
    if (WorldMetaController* timers = WorldMetaController::Instance()) {
        timers->AddTimer(timer);
    }
    // The pointer is moved only here, after AddTimer has been given its copy.
    return SpawnTimer(std::move(timer), trackingTransform);
}

} // namespace game
