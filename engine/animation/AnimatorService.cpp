/*
 * Sets up the stepper that advances animators; its unchecked cast requires that only Animator
 * components be added.
 */
#include "engine/animation/AnimatorService.h"

#include "engine/animation/Animator.h"

namespace engine {

AnimatorService::AnimatorService(Engine& engine)
    : animators_(engine, FramePhase::AfterUpdate, kHookOrder, false, [](Component& animator, float seconds) {
          static_cast<Animator&>(animator).Advance(seconds);
      }) {}

} // namespace engine
