/*
 * Derives a canvas scale from the screen size and reapplies it every frame, so a resized window is
 * followed.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ScaleFor(float screenWidth, float screenHeight) const {
    // Guards the divisions and logarithms below; a zero-sized screen gives 1.
    if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f || screenWidth <= 0.0f ||
        screenHeight <= 0.0f) {
        return 1.0f;
    }
    if (mode_ == ScreenMatchMode::Expand) {
        return std::min(screenWidth / referenceResolution_.x, screenHeight / referenceResolution_.y);
    }
    const float byWidth = std::log2(screenWidth / referenceResolution_.x);
    const float byHeight = std::log2(screenHeight / referenceResolution_.y);
    const float match = std::clamp(match_, 0.0f, 1.0f);
    // At 2160 x 1920 against 1080 x 1920 the logarithms are 1 and 0, so a match of 0.5 gives
    // 2^0.5, about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

void CanvasScaler::Apply() {
    if (Canvas* canvas = GetComponent<Canvas>()) {
        canvas->SetScaleFactor(
            ScaleFor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())));
    }
}

} // namespace engine
