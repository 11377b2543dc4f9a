/*
 * Offers value tweens, sequences and the operations on all tweens of the current engine. Each call
 * looks up the manager first; without one it returns an empty handle or 0, or does nothing.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// Reads its start through the getter once, then only writes, so changes made to the value
// meanwhile are overwritten at the next step.
class FloatTween : public TweenCore {
public:
    float Startup() override {
        start_ = getter ? getter() : 0.0f;
        // Absolute, as a duration needs a positive distance: from 8 to 3 is 5, which takes 2.5
        // seconds at speed 2.
        return std::fabs(end - start_);
    }
    void Apply(float eased) override {
        if (setter) {
            // The signed difference keeps the direction: from 8 to 3, eased 0.5 gives 5.5.
            setter(start_ + (end - start_) * eased);
        }
    }

    std::function<float()> getter;
    std::function<void(float)> setter;
    float end = 0.0f;

private:
    float start_ = 0.0f;
};

} // namespace

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                 float duration) {
    return To(Ref<Object>(), std::move(getter), std::move(setter), endValue, duration);
}

Tween Tweens::To(const Ref<Object>& target, std::function<float()> getter, std::function<void(float)> setter,
                 float endValue, float duration) {
    TweenManager* manager = TweenManager::Current();
    if (manager == nullptr) {
        return Tween();
    }
    auto core = std::make_shared<FloatTween>();
    core->target = target;
    // Settled once, here: with an empty reference the tween counts as having no target and is not
    // ended for lacking one.
    core->hasTarget = target.Get() != nullptr;
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->end = endValue;
    core->duration = duration;
    return manager->Play(std::move(core));
}

Sequence Tweens::CreateSequence() {
    TweenManager* manager = TweenManager::Current();
    if (manager == nullptr) {
        return Sequence();
    }
    // The base class is enough, because Goto steers a sequence's children instead of calling
    // Apply. Left empty and without a delay, it completes in the next update, so tweens should be
    // added before then.
    auto core = std::make_shared<TweenCore>();
    core->isSequence = true;
    return Sequence(manager->Play(std::move(core)).Core());
}

int Tweens::KillAll(bool complete) {
    TweenManager* manager = TweenManager::Current();
    return manager != nullptr ? manager->KillAll(complete) : 0;
}

int Tweens::ActiveCount() {
    TweenManager* manager = TweenManager::Current();
    return manager != nullptr ? manager->ActiveCount() : 0;
}

void Tweens::SetCapacity(int tweens, int sequences) {
    if (TweenManager* manager = TweenManager::Current()) {
        manager->SetCapacity(tweens, sequences);
    }
}

} // namespace engine
