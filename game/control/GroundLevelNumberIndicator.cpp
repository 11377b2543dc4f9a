/*
 * Each reference is checked before use, so a marker without a label, animator or sound skips just
 * that part.
 */
#include "game/control/GroundLevelNumberIndicator.h"

#include <string>

namespace game {

namespace {
constexpr int kActiveLayer = 0;
constexpr int kCircleLayer = 1;
constexpr float kStateStart = 0.0f;
} // namespace

void GroundLevelNumberIndicator::Declare(engine::Declaration<GroundLevelNumberIndicator>& d) {
    d.Field("numberDisplay", &GroundLevelNumberIndicator::numberDisplay);
    d.Field("anim", &GroundLevelNumberIndicator::anim);
    d.Field("circleAudioWrapper", &GroundLevelNumberIndicator::circleAudioWrapper);
}

void GroundLevelNumberIndicator::Initialize(int number) {
    if (numberDisplay) {
        numberDisplay->SetText(std::to_string(number));
    }
}

void GroundLevelNumberIndicator::TriggerCircle() {
    if (anim) {
        // The circle has its own layer, so it can expand without replacing the "Active" state on
        // the other one.
        anim->Play("CircleExpand", kCircleLayer, kStateStart);
    }
    if (circleAudioWrapper) {
        circleAudioWrapper->Play();
    }
}

void GroundLevelNumberIndicator::TriggerNumberActive(bool instant) {
    if (anim) {
        // Starting at the state's end shows the final pose without playing the way there.
        anim->Play("Active", kActiveLayer, instant ? engine::Animator::kStateEnd : kStateStart);
    }
}

} // namespace game
