#include "engine/animation/AnimatorService.h"

#include <algorithm>
#include <exception>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"

namespace engine {

AnimatorService::AnimatorService(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(FramePhase::AfterUpdate, kHookOrder, [this] { Update(); });
}

AnimatorService::~AnimatorService() {
    engine_.RemoveHook(hook_);
}

void AnimatorService::Add(Animator* animator) {
    animators_.push_back(animator);
}

void AnimatorService::Remove(Animator* animator) {
    // During an update the slot is emptied and dropped afterwards, so the walk stays valid.
    for (Animator*& entry : animators_) {
        if (entry == animator) {
            entry = nullptr;
        }
    }
    if (!updating_) {
        std::erase(animators_, nullptr);
    }
}

void AnimatorService::Update() {
    const float seconds = engine_.GetTimeState().deltaTime;
    updating_ = true;
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Animator* animator = animators_[i]) {
            try {
                animator->Advance(seconds);
            } catch (const std::exception& e) {
                Log::Exception(e);
            }
        }
    }
    updating_ = false;
    std::erase(animators_, nullptr);
}

} // namespace engine
