#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/serialization/Declaration.h"

namespace engine {

/// How the scale follows the screen: by the width, the height or a blend of the two; or Expand, the
/// largest scale that still shows the whole reference layout (a landscape window shows a phone layout
/// at the height's scale).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

/// Scales its canvas so a screen laid out for a reference resolution keeps its layout at any screen
/// size: the scale follows the width, the height, or a blend of the two (on a logarithmic scale, so
/// doubling one side and halving the other cancels out at a blend of one half).
class CanvasScaler final : public Behaviour {
public:
    /// The screen size the layout was made for (1080 x 1920 by default).
    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
    /// How the scale follows the screen (MatchWidthOrHeight by default).
    ScreenMatchMode GetScreenMatchMode() const { return mode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { mode_ = mode; }
    /// 0 follows the width, 1 the height (0 by default).
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = match; }

    /// The scale factor for a screen size.
    float ScaleFor(float screenWidth, float screenHeight) const;
    /// Sets the canvas's scale factor for the current screen.
    void Apply();

    static void Declare(Declaration<CanvasScaler>& d) {
        d.Field("referenceResolution", &CanvasScaler::referenceResolution_);
        d.Field("matchWidthOrHeight", &CanvasScaler::match_);
        d.Field("screenMatchMode", &CanvasScaler::mode_);
    }

    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

private:
    Vector2 referenceResolution_{1080.0f, 1920.0f};
    float match_ = 0.0f;
    ScreenMatchMode mode_ = ScreenMatchMode::MatchWidthOrHeight;
};

} // namespace engine
