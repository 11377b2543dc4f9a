/*
 * Points an arrow at one tutorial receiver at a time. SetTarget releases the previous receiver,
 * applies the look for the kind and subscribes to the new receiver's completion event, which leads
 * to Deactivate. While the object is active, LateUpdate places and turns the arrow from the
 * target's current position. The field target is what the arrow follows, while listened and
 * completedHandle record which event holds its handler, and Release keeps that pair in step.
 */
#include "game/gameplay/GameplayArrow.h"

#include "engine/math/Quaternion.h"

namespace game {

namespace {

/// Turns the look rotation about its own right axis so the arrow lies flat on the ground.
constexpr float kLieFlatDegrees = -90.0f;

// The material is a pointer to member, so LookOf needs no arrow; SetTarget resolves it on its own
// instance.
struct ArrowLook {
    std::shared_ptr<engine::Material> GameplayArrow::*material;
    bool large;
    bool jiggle;
    bool wrench;
};

// TaskWhite and any value outside the enum end at the white look after the switch.
ArrowLook LookOf(GameplayArrow::ArrowType type) {
    switch (type) {
    case GameplayArrow::ArrowType::Green:
        return {&GameplayArrow::greenMaterial, true, true, false};
    case GameplayArrow::ArrowType::Blue:
        return {&GameplayArrow::blueMaterial, false, false, false};
    case GameplayArrow::ArrowType::Yellow:
        return {&GameplayArrow::yellowMaterial, false, true, false};
    case GameplayArrow::ArrowType::Wrench:
        return {&GameplayArrow::wrenchMaterial, true, true, true};
    case GameplayArrow::ArrowType::TaskWhite:
        break;
    }
    return {&GameplayArrow::whiteMaterial, false, false, false};
}

} // namespace

void GameplayArrow::Declare(engine::Declaration<GameplayArrow>& d) {
    d.Field("radius", &GameplayArrow::radius);
    d.Field("minDistance", &GameplayArrow::minDistance);
    d.Field("gfxTransform", &GameplayArrow::gfxTransform);
    d.Field("renderer", &GameplayArrow::renderer);
    d.Field("greenMaterial", &GameplayArrow::greenMaterial);
    d.Field("blueMaterial", &GameplayArrow::blueMaterial);
    d.Field("yellowMaterial", &GameplayArrow::yellowMaterial);
    d.Field("whiteMaterial", &GameplayArrow::whiteMaterial);
    d.Field("wrenchMaterial", &GameplayArrow::wrenchMaterial);
    d.Field("wrenchObject", &GameplayArrow::wrenchObject);
    d.Field("baseScale", &GameplayArrow::baseScale);
    d.Field("smallScale", &GameplayArrow::smallScale);
    d.Field("anim", &GameplayArrow::anim);
}

void GameplayArrow::SetTarget(ITutorialReceiver* newTarget, ArrowType type) {
    // Releasing first also covers setting the same receiver again: its old handler is removed
    // before a new one is added, so completion is not handled twice.
    if (ITutorialReceiver* previous = target.Get()) {
        Release(previous);
    }
    target = nullptr;
    if (newTarget == nullptr) {
        GetGameObject().SetActive(false);
        return;
    }
    if (engine::GameObject* emblem = wrenchObject.Get()) {
        emblem->SetActive(false);
    }
    // Must come before the SetJiggle calls, which do nothing while the object is inactive.
    GetGameObject().SetActive(true);
    SetJiggle(false);
    const ArrowLook look = LookOf(type);
    if (engine::MeshRenderer* mesh = renderer.Get()) {
        mesh->SetSharedMaterial(this->*look.material);
    }
    const float scale = look.large ? baseScale : smallScale;
    GetTransform().SetLocalScale({scale, scale, scale});
    SetJiggle(look.jiggle);
    if (engine::GameObject* emblem = wrenchObject.Get()) {
        emblem->SetActive(look.wrench);
    }

    target = newTarget;
    listened = newTarget;
    completedHandle = newTarget->OnTutorialCompleted().Add(
        this, [this](ITutorialReceiver* completed) { Deactivate(completed); });
    newTarget->SetIsTutorialActive(true);
    // Forced, because isHidden may already be false and the graphic must be switched on
    // regardless.
    SetHiddenStatus(false, true);
}

// A receiver other than the target is still released, but the arrow stays on and keeps following
// its own target.
void GameplayArrow::Deactivate(ITutorialReceiver* receiver) {
    if (receiver == nullptr) {
        return;
    }
    Release(receiver);
    if (receiver == target.Get()) {
        target = nullptr;
        GetGameObject().SetActive(false);
    }
}

void GameplayArrow::Release(ITutorialReceiver* receiver) {
    // completedHandle belongs to the event of listened alone, so it is removed only there; the
    // tutorial flag is cleared for whichever receiver was passed.
    if (receiver == listened.Get()) {
        receiver->OnTutorialCompleted().Remove(completedHandle);
        listened = nullptr;
        completedHandle = 0;
    }
    receiver->SetIsTutorialActive(false);
}

void GameplayArrow::SetHiddenStatus(bool hidden, bool force) {
    if (hidden == isHidden && !force) {
        return;
    }
    isHidden = hidden;
    // Only the graphic is switched, not the arrow's own object, so LateUpdate keeps running and
    // can show it again.
    if (engine::GameObject* graphic = gfxTransform.Get()) {
        graphic->SetActive(!hidden);
    }
}

void GameplayArrow::SetJiggle(bool on) {
    engine::Animator* animator = anim.Get();
    if (animator != nullptr && GetGameObject().ActiveInHierarchy()) {
        animator->SetBool("Jiggle", on);
    }
}

void GameplayArrow::LateUpdate() {
    ITutorialReceiver* current = target.Get();
    engine::Transform* aim = current != nullptr ? current->TargtetTransform() : nullptr;
    // A lost target or one without a transform switches the whole object off; LateUpdate then
    // stops until SetTarget activates it again.
    if (aim == nullptr) {
        GetGameObject().SetActive(false);
        return;
    }
    engine::Transform* parent = GetTransform().Parent();
    const engine::Vector3 centre = parent != nullptr ? parent->Position() : GetTransform().Position();
    const engine::Vector3 offset = aim->Position() - centre;
    // With radius 4, a target 10 away puts the arrow 4 from the centre, while one 3.5 away puts it
    // on the target itself.
    GetTransform().SetPosition(centre + engine::Vector3::ClampMagnitude(offset, radius));
    // A zero offset has no direction to look along, so the last rotation is kept.
    if (offset.SqrMagnitude() > 0.0f) {
        GetTransform().SetRotation(engine::Quaternion::LookRotation(-offset) *
                                   engine::Quaternion::AngleAxis(kLieFlatDegrees, engine::Vector3::Right()));
    }
    // Uses the unclamped distance: with minDistance 3, a target at 2.9 hides the graphic and one
    // at exactly 3 shows it.
    SetHiddenStatus(offset.Magnitude() < minDistance, false);
}

void GameplayArrow::OnDestroy() {
    // The handler captures this, so it must not outlive the arrow; a receiver that is already gone
    // needs no removal.
    if (ITutorialReceiver* receiver = listened.Get()) {
        receiver->OnTutorialCompleted().Remove(completedHandle);
    }
}

} // namespace game
