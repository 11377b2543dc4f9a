/*
 * Each function gives Tweens::To a getter, a setter, an end value and a duration, along with a Ref
 * to the animated object. The lambdas hold a raw pointer, so they must not run once that object is
 * gone; the Ref is what lets the tween notice.
 */
#include "engine/ui/UITweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

Tween DOFade(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* target = &group;
    return Tweens::To(
        Ref<Object>(target), [target] { return target->Alpha(); },
        [target](float alpha) { target->SetAlpha(alpha); }, endAlpha, duration);
}

Tween DOFade(Graphic& graphic, float endAlpha, float duration) {
    Graphic* target = &graphic;
    return Tweens::To(
        Ref<Object>(target), [target] { return target->GetColor().a; },
        [target](float alpha) {
            // The colour is read again at each step, so a change of tint during the fade is kept
            // and only alpha is replaced.
            Color color = target->GetColor();
            color.a = alpha;
            target->SetColor(color);
        },
        endAlpha, duration);
}

Tween DOFillAmount(Image& image, float endAmount, float duration) {
    Image* target = &image;
    return Tweens::To(
        Ref<Object>(target), [target] { return target->FillAmount(); },
        [target](float amount) { target->SetFillAmount(amount); }, endAmount, duration);
}

} // namespace engine
