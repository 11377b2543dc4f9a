/*
 * Fades a material's alpha with a tween that holds the material weakly. DOFade fills in the tween
 * and hands it to the current manager, and the start alpha is read in Startup.
 */
#include "engine/tween/MaterialTweens.h"

#include <cmath>

#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

class FadeTween : public TweenCore {
public:
    float Startup() override {
        const std::shared_ptr<Material> held = material.lock();
        // A released material starts at the end value, so the reported change is 0.
        start_ = held ? held->MainColor().a : end;
        return std::fabs(end - start_);
    }
    void Apply(float eased) override {
        if (const std::shared_ptr<Material> held = material.lock()) {
            // The colour is read afresh at each step, so changes made elsewhere to red, green and
            // blue survive the fade.
            Color color = held->MainColor();
            color.a = start_ + (end - start_) * eased;
            held->SetMainColor(color);
        }
    }

    std::weak_ptr<Material> material;
    float end = 0.0f;

private:
    float start_ = 0.0f;
};

} // namespace

Tween DOFade(const std::shared_ptr<Material>& material, float endAlpha, float duration) {
    TweenManager* manager = TweenManager::Current();
    // Without a manager nothing can play the tween, so an empty handle is returned.
    if (manager == nullptr) {
        return Tween();
    }
    auto core = std::make_shared<FadeTween>();
    core->material = material;
    core->end = endAlpha;
    core->duration = duration;
    return manager->Play(std::move(core));
}

} // namespace engine
