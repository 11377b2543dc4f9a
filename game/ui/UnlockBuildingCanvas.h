#pragma once

#include <deque>
#include <memory>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAsset.h"
#include "game/ui/UICanvasElement.h"

namespace game {

/// The building pictures announced during play, one after another at least timerBetween apart, in the
/// order they arrive.
class UnlockBuildingCanvas : public UICanvasElement {
public:
    /// Scene data: the template of one picture (an UnlockBuildingDisplay) and its parent.
    engine::Ref<engine::Template> unlockBuildingPrefab;
    engine::Ref<engine::Transform> unlockBuildingTransform;
    /// Scene data: game seconds between two pictures.
    float timerBetween = 2.0f;

    /// Pictures waiting.
    std::size_t QueuedCount() const { return unlockQueue.size(); }
    /// Queues a picture; shown at once when none showed in the last timerBetween seconds.
    void AddItemToUnlockQueue(std::shared_ptr<const engine::Sprite> picture);

    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }
    void Update() override;

    static void Declare(engine::Declaration<UnlockBuildingCanvas>& d);

private:
    void Dequeue();

    std::deque<std::shared_ptr<const engine::Sprite>> unlockQueue;
    float timer = 0.0f;
};

} // namespace game
