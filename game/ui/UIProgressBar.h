#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace game {

/// A slider with a coloured foreground.
class UIProgressBar : public engine::Behaviour {
public:
    /// Scene data: the slider and its foreground.
    engine::Ref<engine::Slider> sliderBar;
    engine::Ref<engine::Image> foregroundImage;

    /// Sets the slider's value.
    void SetValue(float value) {
        if (sliderBar) {
            sliderBar->SetValue(value);
        }
    }
    /// Sets the foreground's colour.
    void SetColor(engine::Color color) {
        if (foregroundImage) {
            foregroundImage->SetColor(color);
        }
    }

    static void Declare(engine::Declaration<UIProgressBar>& d) {
        d.Field("sliderBar", &UIProgressBar::sliderBar);
        d.Field("foregroundImage", &UIProgressBar::foregroundImage);
    }
};

} // namespace game
