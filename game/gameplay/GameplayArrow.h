#pragma once

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/interfaces/ITutorialReceiver.h"

namespace game {

/// The level's one guidance arrow: it circles the player's vehicle (its parent) on the side of its
/// target, lies flat pointing at it, hides when the vehicle is close and takes the look of its kind.
class GameplayArrow : public engine::Behaviour {
public:
    enum class ArrowType { Green = 0, Blue = 1, Yellow = 2, Wrench = 3, TaskWhite = 4 };

    /// Distance of the arrow from its centre.
    float radius = 4.0f;
    /// Below this distance to the target the graphic hides.
    float minDistance = 3.0f;
    engine::Ref<engine::GameObject> gfxTransform;
    engine::Ref<engine::MeshRenderer> renderer;
    std::shared_ptr<engine::Material> greenMaterial;
    std::shared_ptr<engine::Material> blueMaterial;
    std::shared_ptr<engine::Material> yellowMaterial;
    std::shared_ptr<engine::Material> whiteMaterial;
    std::shared_ptr<engine::Material> wrenchMaterial;
    /// The emblem shown for the wrench kind.
    engine::Ref<engine::GameObject> wrenchObject;
    /// The large size.
    float baseScale = 78.0f;
    /// The small size.
    float smallScale = 50.0f;
    /// Bool "Jiggle".
    engine::Ref<engine::Animator> anim;

    /// What the arrow points at, or null.
    ITutorialReceiver* Target() const { return target.Get(); }
    /// True while the graphic is hidden.
    bool IsHidden() const { return isHidden; }
    /// Lets go of the previous target and points at this one with the kind's look; null switches off.
    void SetTarget(ITutorialReceiver* newTarget, ArrowType type);
    /// Lets go of the receiver; switches the arrow off when it was the target.
    void Deactivate(ITutorialReceiver* receiver);
    /// Shows or hides the graphic when the state changes or when forced.
    void SetHiddenStatus(bool hidden, bool force);

    void LateUpdate() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<GameplayArrow>& d);

private:
    void Release(ITutorialReceiver* receiver);
    void SetJiggle(bool on);

    engine::Ref<ITutorialReceiver> target;
    engine::Ref<ITutorialReceiver> listened;
    engine::EventHandle completedHandle = 0;
    bool isHidden = false;
};

} // namespace game
