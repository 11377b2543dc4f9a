#pragma once

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Text.h"

namespace game {

/// A numbered world marker on the world map.
class GroundLevelNumberIndicator : public engine::Behaviour {
public:
    /// The label with the world number.
    engine::Ref<engine::Text> numberDisplay;
    /// "Active" on layer 0, "CircleExpand" on layer 1.
    engine::Ref<engine::Animator> anim;
    /// The circle's sound.
    engine::Ref<engine::AudioSource> circleAudioWrapper;

    /// Shows the 1-based world number.
    void Initialize(int number);
    /// Plays the expanding circle and its sound.
    void TriggerCircle();
    /// Marks the world as reached, at the animation's end when instant.
    void TriggerNumberActive(bool instant);

    static void Declare(engine::Declaration<GroundLevelNumberIndicator>& d);
};

} // namespace game
