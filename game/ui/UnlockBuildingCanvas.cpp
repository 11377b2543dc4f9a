/*
 * Spaces out building pictures with a queue and one cooldown timer. A new picture is shown at once
 * if the timer has run out; otherwise it waits until Update brings the timer to zero and calls
 * Dequeue, which shows one picture and restarts the timer.
 */
#include "game/ui/UnlockBuildingCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Instantiate.h"
#include "game/ui/UnlockBuildingDisplay.h"

namespace game {

void UnlockBuildingCanvas::Declare(engine::Declaration<UnlockBuildingCanvas>& d) {
    d.Inherit<UICanvasElement>();
    d.Field("unlockBuildingPrefab", &UnlockBuildingCanvas::unlockBuildingPrefab);
    d.Field("unlockBuildingTransform", &UnlockBuildingCanvas::unlockBuildingTransform);
    d.Field("timerBetween", &UnlockBuildingCanvas::timerBetween);
}

void UnlockBuildingCanvas::AddItemToUnlockQueue(std::shared_ptr<const engine::Sprite> picture) {
    unlockQueue.push_back(std::move(picture));
    if (timer <= 0.0f) {
        Dequeue();
    }
}

void UnlockBuildingCanvas::Update() {
    // An idle timer needs no work here, since the next AddItemToUnlockQueue shows its picture
    // directly.
    if (timer <= 0.0f) {
        return;
    }
    timer -= engine::Time::DeltaTime();
    if (timer <= 0.0f) {
        Dequeue();
    }
}

// With timerBetween at 2, a picture added at 0 s shows at once, and one added at 0.5 s shows at
// about 2 s. An empty queue leaves the timer run out, which is what lets the next arrival skip the
// wait.
void UnlockBuildingCanvas::Dequeue() {
    if (unlockQueue.empty()) {
        return;
    }
    std::shared_ptr<const engine::Sprite> picture = std::move(unlockQueue.front());
    unlockQueue.pop_front();
    timer = timerBetween;
    if (!unlockBuildingPrefab) {
        // The picture is already off the queue here, so without a template it is dropped and still
        // uses up its interval.
        engine::Log::Error("UnlockBuildingCanvas '" + Name() + "' has no picture template");
        return;
    }
    engine::GameObject* shown = engine::Instantiate(*unlockBuildingPrefab, unlockBuildingTransform.Get());
    if (UnlockBuildingDisplay* display = shown->GetComponent<UnlockBuildingDisplay>()) {
        if (display->displayImage) {
            display->displayImage->SetSprite(std::move(picture));
        }
    }
}

} // namespace game
