/*
 * Combines the canvas groups that affect an object by walking from it up to the root. The three
 * static queries share that walk and differ only in how they fold the groups: a product for alpha,
 * a logical AND for the switches.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

template <typename F>
void ForEachEnabledGroup(const GameObject& object, F&& visit) {
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        for (const CanvasGroup* group : t->GetGameObject().GetComponents<CanvasGroup>()) {
            // A disabled group is skipped but its parents still count.
            if (group->Enabled()) {
                visit(*group);
            }
        }
    }
}

} // namespace

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = Mathf::Clamp01(alpha);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    // Alphas of 0.5 on the object and 0.5 on its parent give 0.25; no groups give 1.
    ForEachEnabledGroup(object, [&](const CanvasGroup& group) { alpha *= group.Alpha(); });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allows = true;
    ForEachEnabledGroup(object, [&](const CanvasGroup& group) { allows = allows && group.Interactable(); });
    return allows;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allows = true;
    ForEachEnabledGroup(object, [&](const CanvasGroup& group) { allows = allows && group.BlocksRaycasts(); });
    return allows;
}

} // namespace engine
