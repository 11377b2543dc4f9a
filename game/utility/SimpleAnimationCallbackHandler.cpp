/*
 * Gives animations simple methods to call, which pass the work on to bound event lists, game
 * objects or the animator. Destroy and Deactivate treat the companions first and their own object
 * last. The animator methods look the component up on each call, so nothing has to be prepared
 * beforehand and an animator added later is found.
 */
#include "game/utility/SimpleAnimationCallbackHandler.h"

#include "engine/animation/Animator.h"

namespace game {

void SimpleAnimationCallbackHandler::Declare(engine::Declaration<SimpleAnimationCallbackHandler>& d) {
    using H = SimpleAnimationCallbackHandler;
    d.Field("additionalCallbackObjects", &H::additionalCallbackObjects);
    d.Field("TriggerEvent0", &H::TriggerEvent0);
    d.Field("TriggerEvent1", &H::TriggerEvent1);
    d.Field("TriggerEvent2", &H::TriggerEvent2);
    d.Field("TriggerEvent3", &H::TriggerEvent3);
    d.Field("TriggerEvent4", &H::TriggerEvent4);
    d.Field("TriggerEvent5", &H::TriggerEvent5);
    d.Field("TriggerEvent6", &H::TriggerEvent6);
    d.Operation("Trigger0", &H::Trigger0);
    d.Operation("Trigger1", &H::Trigger1);
    d.Operation("Trigger2", &H::Trigger2);
    d.Operation("Trigger3", &H::Trigger3);
    d.Operation("Trigger4", &H::Trigger4);
    d.Operation("Trigger5", &H::Trigger5);
    d.Operation("Trigger6", &H::Trigger6);
    d.Operation("Destroy", &H::Destroy);
    d.Operation("Deactivate", &H::Deactivate);
    d.Operation("PlayAudio", &H::PlayAudio);
    d.Operation("SetTrigger", &H::SetTrigger);
    d.Operation("SetBoolTrue", &H::SetBoolTrue);
    d.Operation("SetBoolFalse", &H::SetBoolFalse);
}

void SimpleAnimationCallbackHandler::Destroy() {
    for (const engine::Ref<engine::GameObject>& object : additionalCallbackObjects) {
        // Entries left empty or whose object is already gone are passed over.
        if (object) {
            engine::Object::Destroy(object.Get());
        }
    }
    // Written with its class because the member Destroy, which takes no argument, hides the
    // inherited name here.
    engine::Object::Destroy(&GetGameObject());
}

void SimpleAnimationCallbackHandler::Deactivate() {
    for (const engine::Ref<engine::GameObject>& object : additionalCallbackObjects) {
        if (object) {
            object->SetActive(false);
        }
    }
    // Comes last, so the companions are already off when this object is switched off.
    GetGameObject().SetActive(false);
}

void SimpleAnimationCallbackHandler::SetTrigger(std::string trigger) {
    // Without an animator on this object the call does nothing.
    if (engine::Animator* animator = GetComponent<engine::Animator>()) {
        animator->SetTrigger(trigger);
    }
}

// The caller passes only the parameter's name, so the value is fixed by the choice of method;
// SetBoolFalse is the counterpart.
void SimpleAnimationCallbackHandler::SetBoolTrue(std::string boolString) {
    SetBool(boolString, true);
}

void SimpleAnimationCallbackHandler::SetBoolFalse(std::string boolString) {
    SetBool(boolString, false);
}

// Shared by SetBoolTrue and SetBoolFalse; like SetTrigger, it does nothing when the object has no
// animator.
void SimpleAnimationCallbackHandler::SetBool(const std::string& name, bool value) {
    if (engine::Animator* animator = GetComponent<engine::Animator>()) {
        animator->SetBool(name, value);
    }
}

} // namespace game
