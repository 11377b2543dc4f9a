/*
 * Runs a controller's state machines for one object. SetController builds a value per parameter
 * and a state per layer, in the controller's order, so an index found in the controller also fits
 * these lists. Setters and Play change that state at once, but events, transitions and root motion
 * happen only in Advance. Advance first moves all layers and collects the due events, then applies
 * root motion, and calls the event receivers last, when the layers are already in their new
 * states. While enabled, the animator is registered with AnimatorService.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/animation/AnimatorService.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// How often a point at `mark` (normalised, within one pass) is passed between two times; looping
// states pass it once in every pass.
int Passes(float previous, float now, float mark, bool loop) {
    // The interval is open at the start and closed at the end, so a mark hit exactly by one update
    // is not counted again by the next. Looping from 0.8 to 2.3 with mark 0.5 tries 0.5, 1.5 and
    // 2.5 and counts only 1.5.
    if (!loop) {
        return previous < mark && mark <= now ? 1 : 0;
    }
    int count = 0;
    for (float pass = std::floor(previous); pass <= std::floor(now); pass += 1.0f) {
        const float at = pass + mark;
        count += previous < at && at <= now ? 1 : 0;
    }
    return count;
}

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "";
}

} // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Both lists are cleared before the null check, so without a controller LayerCount() is 0 and
    // no old index survives.
    values_.clear();
    layers_.clear();
    if (!controller_) {
        return;
    }
    for (const AnimatorParameter& parameter : controller_->Parameters()) {
        Value value;
        value.flag = parameter.defaultBool;
        // Ints and floats share the number field; GetInteger casts back.
        value.number = parameter.type == AnimatorParameterType::Int ? static_cast<float>(parameter.defaultInt)
                                                                    : parameter.defaultFloat;
        values_.push_back(value);
    }
    for (const AnimatorLayer& layer : controller_->Layers()) {
        LayerState state;
        // A layer without states has default state -1; Advance skips it and its state info stays
        // empty.
        EnterState(state, layer.defaultState, 0.0f);
        layers_.push_back(state);
    }
}

// Turns an id into an index into values_, or -1 after a warning when the id is unknown or the type
// differs. Callers must test for -1 before indexing. The getters come here without asking
// Writable(), so reads also work on an inactive object.
int Animator::Parameter(int id, AnimatorParameterType type) const {
    const int index = controller_ ? controller_->FindParameter(id) : -1;
    if (index < 0) {
        Log::Format(LogLevel::Warning, "Animator on '{}' has no parameter with id {}", Name(), id);
        return -1;
    }
    const AnimatorParameterType actual = controller_->Parameters()[index].type;
    if (actual != type) {
        Log::Format(LogLevel::Warning, "Animator on '{}': parameter '{}' is a {}, not a {}", Name(),
                    controller_->Parameters()[index].name, TypeName(actual), TypeName(type));
        return -1;
    }
    return index;
}

bool Animator::Writable() const {
    // An animator on an inactive object does not run, and what is written to it then is lost.
    return GetGameObject().ActiveInHierarchy();
}

void Animator::SetBool(int id, bool value) {
    if (!Writable()) {
        return;
    }
    if (const int index = Parameter(id, AnimatorParameterType::Bool); index >= 0) {
        values_[index].flag = value;
    }
}

void Animator::SetFloat(int id, float value) {
    if (!Writable()) {
        return;
    }
    if (const int index = Parameter(id, AnimatorParameterType::Float); index >= 0) {
        values_[index].number = value;
    }
}

void Animator::SetInteger(int id, int value) {
    if (!Writable()) {
        return;
    }
    if (const int index = Parameter(id, AnimatorParameterType::Int); index >= 0) {
        values_[index].number = static_cast<float>(value);
    }
}

void Animator::SetTrigger(int id) {
    if (!Writable()) {
        return;
    }
    if (const int index = Parameter(id, AnimatorParameterType::Trigger); index >= 0) {
        values_[index].flag = true;
    }
}

void Animator::ResetTrigger(int id) {
    if (!Writable()) {
        return;
    }
    if (const int index = Parameter(id, AnimatorParameterType::Trigger); index >= 0) {
        values_[index].flag = false;
    }
}

bool Animator::GetBool(int id) const {
    const int index = Parameter(id, AnimatorParameterType::Bool);
    return index >= 0 && values_[index].flag;
}

float Animator::GetFloat(int id) const {
    const int index = Parameter(id, AnimatorParameterType::Float);
    return index >= 0 ? values_[index].number : 0.0f;
}

int Animator::GetInteger(int id) const {
    const int index = Parameter(id, AnimatorParameterType::Int);
    return index >= 0 ? static_cast<int>(values_[index].number) : 0;
}

void Animator::EnterState(LayerState& layer, int state, float normalizedTime) {
    layer.state = state;
    layer.time = normalizedTime;
    // A start at 0 leaves events at time 0 due in the next Advance. Entering at 0.5 counts the
    // events up to and including 0.5 as already passed.
    layer.fresh = normalizedTime <= 0.0f;
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!Writable() || !controller_) {
        return;
    }
    if (layer < 0) {
        for (int i = 0; i < LayerCount(); ++i) {
            if (controller_->FindState(i, stateHash) >= 0) {
                layer = i;
                break;
            }
        }
    }
    // If the search found no layer, it is still -1 here. FindState returns -1 for a layer out of
    // range, which keeps layers_[layer] below within bounds.
    const int state = controller_->FindState(layer, stateHash);
    if (state < 0) {
        Log::Format(LogLevel::Warning, "Animator on '{}' has no state with id {} in layer {}", Name(),
                    stateHash, layer);
        return;
    }
    EnterState(layers_[layer], state, normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= LayerCount() || layers_[layer].state < 0) {
        return info;
    }
    const AnimatorState& state = controller_->Layers()[layer].states[layers_[layer].state];
    info.shortNameHash = state.hash;
    // Time is not wrapped or stopped at the end: 2.25 means two full passes and a quarter, and a
    // state that does not loop also runs past 1.
    info.normalizedTime = layers_[layer].time;
    info.length = state.length;
    info.speed = state.speed;
    info.loop = state.loop;
    return info;
}

bool Animator::Holds(const AnimatorCondition& condition) const {
    // The index is not checked here; Parse drops a transition whose condition names an unknown
    // parameter.
    const Value& value = values_[condition.parameter];
    switch (condition.mode) {
    case AnimatorConditionMode::If:
        return value.flag;
    case AnimatorConditionMode::IfNot:
        return !value.flag;
    case AnimatorConditionMode::Greater:
        return value.number > condition.threshold;
    case AnimatorConditionMode::Less:
        return value.number < condition.threshold;
    case AnimatorConditionMode::Equals:
        return value.number == condition.threshold;
    case AnimatorConditionMode::NotEqual:
        return value.number != condition.threshold;
    }
    return false;
}

void Animator::Advance(float seconds) {
    // Reset before the controller check, so an update without a controller reports no movement
    // instead of the last one.
    deltaPosition_ = Vector3::Zero();
    if (!controller_) {
        return;
    }
    // The controller is kept alive while its events are delivered, even if a receiver replaces it.
    const std::shared_ptr<const AnimatorController> controller = controller_;
    due_.clear();
    for (int i = 0; i < LayerCount(); ++i) {
        LayerState& layer = layers_[i];
        if (layer.state < 0) {
            continue;
        }
        const AnimatorState& state = controller->Layers()[i].states[layer.state];
        // A fresh state starts just below 0, because Passes leaves out the start of the interval
        // and would miss an event at exactly 0.
        const float previous = layer.fresh ? -1e-6f : layer.time;
        // Seconds become a share of the clip: 0.5 s at speed 2 in a 4 s clip gives 0.25. A clip of
        // length 0 advances one whole pass per update, which avoids dividing by zero.
        const float step = state.length > 0.0f ? seconds * state.speed / state.length : 1.0f;
        layer.time = std::max(layer.time, 0.0f) + step;
        layer.fresh = false;
        for (const AnimationEvent& event : state.events) {
            for (int n = Passes(previous, layer.time, event.time, state.loop); n > 0; --n) {
                // Stores pointers into the controller, one per pass, so a long step can queue the
                // same event several times. Calling receivers here would let them change layers_
                // during the loop.
                due_.push_back(&event);
            }
        }
        // Only the base layer moves the object. rootMotion is local movement per second at speed
        // 1: (0, 0, 2) over 0.5 s gives (0, 0, 1) before it is turned into world space.
        if (i == 0) {
            deltaPosition_ = GetTransform().TransformDirection(state.rootMotion * (seconds * state.speed));
        }
        for (const AnimatorTransition& transition : state.transitions) {
            if (transition.exitTime) {
                // A looping state can leave only in the update that crosses the exit time: with
                // 0.75, a step from 0.6 to 0.8 qualifies and the next one to 1.0 does not. A state
                // that does not loop keeps qualifying once past it.
                const bool reached = state.loop ? Passes(previous, layer.time, *transition.exitTime, true) > 0
                                                : layer.time >= *transition.exitTime;
                if (!reached) {
                    continue;
                }
            }
            // A transition without conditions holds as soon as its exit time, if any, allows.
            bool holds = true;
            for (const AnimatorCondition& condition : transition.conditions) {
                holds = holds && Holds(condition);
            }
            if (!holds) {
                continue;
            }
            // Triggers are used up only when the transition is taken, so a failed attempt leaves
            // them set. Layers later in this loop no longer see them.
            for (const AnimatorCondition& condition : transition.conditions) {
                if (controller->Parameters()[condition.parameter].type == AnimatorParameterType::Trigger) {
                    values_[condition.parameter].flag = false;
                }
            }
            // The first transition that holds wins, and a layer takes at most one per update. The
            // rest of the step is not carried over: the new state starts at 0.
            EnterState(layer, transition.to, 0.0f);
            break;
        }
    }

    // Root motion goes to the components that take it, else moves the object when asked to.
    bool handled = false;
    // The object's combined mask saves the walk over components when none takes root motion. A
    // disabled component does not count as a handler.
    if ((GetGameObject().ComponentCallbacks() & kAnimatorMove) != 0) {
        for (Component* component : GetGameObject().Components()) {
            if ((component->CallbackMask() & kAnimatorMove) != 0 && component->Enabled()) {
                handled = true;
                component->OnAnimatorMove();
            }
        }
    }
    if (!handled && applyRootMotion_ && deltaPosition_.SqrMagnitude() > 0.0f) {
        GetTransform().SetPosition(GetTransform().Position() + deltaPosition_);
    }

    // A receiver may destroy the object or switch it off: later events then stay undelivered.
    const Ref<Animator> self(this);
    for (const AnimationEvent* event : due_) {
        // The reference is tested first, because the other two calls use the object. The test is
        // repeated before each event, since any receiver can change the answer.
        if (!self || !GetGameObject().ActiveInHierarchy() || !Enabled()) {
            break;
        }
        DispatchAnimationEvent(GetGameObject(), *event);
    }
}

void Animator::OnEnable() {
    if (Engine* engine = Engine::Current()) {
        engine->GetService<AnimatorService>().Animators().Add(this);
    }
}

void Animator::OnDisable() {
    if (Engine* engine = Engine::Current()) {
        // Looks the service up and accepts that it may be absent, unlike OnEnable, which uses
        // GetService without a check.
        if (AnimatorService* service = engine->FindService<AnimatorService>()) {
            service->Animators().Remove(this);
        }
    }
}

} // namespace engine
