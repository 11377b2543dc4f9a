/*
 * Keeps a text label above a tutorial receiver and removes it when the receiver reports
 * completion. SetTarget subscribes and activates the object; from then on Update toggles the
 * canvas by the vehicle's distance and LateUpdate follows the target. The subscription captures
 * this object, so Deactivate and OnDestroy both drop it.
 */
#include "game/gameplay/TutorialTextDisplayer.h"

#include "engine/math/Vector2.h"
#include "game/vehicle/PlayerController.h"

namespace game {

namespace {

/// Closer than this (horizontally) the vehicle is at the target and the label would cover it.
constexpr float kShowDistance = 3.0f;

} // namespace

void TutorialTextDisplayer::Declare(engine::Declaration<TutorialTextDisplayer>& d) {
    d.Field("displayText", &TutorialTextDisplayer::displayText);
    d.Field("canvasTransform", &TutorialTextDisplayer::canvasTransform);
}

void TutorialTextDisplayer::Start() {
    player = PlayerController::Instance();
}

void TutorialTextDisplayer::SetTarget(ITutorialReceiver* receiver, const std::string& text) {
    if (receiver == nullptr) {
        return;
    }
    // Must run before target is replaced, since it removes the handle from the receiver still held
    // there. Afterwards the old receiver could no longer be reached and would go on calling this
    // label.
    StopListening();
    completedHandle = receiver->OnTutorialCompleted().Add(
        this, [this](ITutorialReceiver* completed) { Deactivate(completed); });
    receiver->SetIsTutorialActive(true);
    target = receiver;
    if (engine::Text* label = displayText.Get()) {
        label->SetText(text);
    }
    GetGameObject().SetActive(true);
}

void TutorialTextDisplayer::Deactivate(ITutorialReceiver*) {
    StopListening();
    engine::Object::Destroy(&GetGameObject());
}

// Clears only the subscription; target keeps its value, so until the object is gone LateUpdate can
// still follow it.
void TutorialTextDisplayer::StopListening() {
    if (ITutorialReceiver* receiver = target.Get()) {
        receiver->OnTutorialCompleted().Remove(completedHandle);
    }
    completedHandle = 0;
}

void TutorialTextDisplayer::Update() {
    PlayerController* root = player.Get();
    engine::GameObject* canvas = canvasTransform.Get();
    if (root == nullptr || canvas == nullptr) {
        return;
    }
    const engine::Vector3 here = GetTransform().Position();
    const engine::Vector3 there = root->GetTransform().Position();
    // Height is left out: offsets of 3 in x and 4 in z give 5 and show the label, whatever the
    // difference in y. At exactly 3 it is hidden.
    const float distance = engine::Vector2::Distance({here.x, here.z}, {there.x, there.z});
    canvas->SetActive(distance > kShowDistance);
}

void TutorialTextDisplayer::LateUpdate() {
    ITutorialReceiver* receiver = target.Get();
    engine::Transform* aim = receiver != nullptr ? receiver->TargtetTransform() : nullptr;
    if (aim == nullptr) {
        return;
    }
    // Following in LateUpdate picks up the target's movement from this frame's Update calls, so
    // the label does not trail a frame behind.
    GetTransform().SetPosition(aim->Position());
    if (engine::GameObject* canvas = canvasTransform.Get()) {
        engine::Vector3 placed = canvas->GetTransform().Position();
        // The offset replaces the canvas's world height and is not added to the target's: a value
        // of 6 puts the canvas at y 6 wherever the target stands.
        placed.y = receiver->YOffsetUsed();
        canvas->GetTransform().SetPosition(placed);
    }
}

void TutorialTextDisplayer::OnDestroy() {
    StopListening();
}

} // namespace game
