#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/gameplay/GroundCollectable.h"
#include "game/gameplay/interfaces/ILoadableItem.h"
#include "game/gameplay/interfaces/ITutorialReceiver.h"

namespace game {

/// A wrench lying in a level: adds one wrench. Its claim is saved at once.
class CollectableWrench : public GroundCollectable, public ILoadableItem, public ITutorialReceiver {
public:
    /// Height of a tutorial text at the wrench.
    static constexpr float kYOffsetUsed = 3.0f;

    /// Raised when collected, and when removed at load as taken before.
    engine::Event<CollectableWrench*> OnWrenchCollected;
    /// Taken on this level.
    bool IsClaimed = false;
    /// Played when collected.
    std::shared_ptr<const engine::AudioClip> collectClip;

    bool ForceInstantSave() const override { return true; }
    void OnLoadRemoveItem() override;

    engine::Transform* TargtetTransform() override { return &GetTransform(); }
    float YOffsetUsed() const override { return kYOffsetUsed; }

    static void Declare(engine::Declaration<CollectableWrench>& d);

protected:
    void CollectThis() override;

private:
};

} // namespace game
