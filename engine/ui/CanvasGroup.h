#pragma once

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace engine {

class GameObject;

/// Transparency and input switches for an element and everything below it.
class CanvasGroup final : public Behaviour {
public:
    /// Transparency multiplied into every element below, 0 to 1.
    float Alpha() const { return alpha_; }
    /// Sets the transparency, clamped to 0..1.
    void SetAlpha(float alpha);
    /// When false, no control below takes input.
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    /// When false, nothing below is hit by the pointer.
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

    static void Declare(Declaration<CanvasGroup>& d) {
        d.Field("alpha", &CanvasGroup::alpha_);
        d.Field("interactable", &CanvasGroup::interactable_);
        d.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
    }

    /// The product of the alphas of the enabled groups on the object and above it.
    static float EffectiveAlpha(const GameObject& object);
    /// False when an enabled group on the object or above it is not interactable.
    static bool AllowsInteraction(const GameObject& object);
    /// False when an enabled group on the object or above it does not block raycasts.
    static bool AllowsRaycasts(const GameObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

} // namespace engine
