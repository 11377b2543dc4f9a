#pragma once

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace engine {

/// The root of a screen: a screen-space overlay drawn over the world. Its children are laid out in
/// canvas units; one unit is ScaleFactor pixels. Canvases with a higher sorting order lie on top.
class Canvas final : public Behaviour {
public:
    /// Pixels per canvas unit (1 by default).
    float ScaleFactor() const { return scaleFactor_; }
    /// Sets the scale factor; a value of 0 or less is logged and ignored.
    void SetScaleFactor(float factor);
    /// Draw and hit-test order among root canvases; higher lies on top.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// True when no canvas lies above this one.
    bool IsRootCanvas() const;
    /// The topmost canvas of this canvas's hierarchy (itself when it is a root).
    Canvas* RootCanvas();

    static void Declare(Declaration<Canvas>& d) {
        d.Field("scaleFactor", &Canvas::scaleFactor_);
        d.Field("sortingOrder", &Canvas::sortingOrder_);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1.0f;
    int sortingOrder_ = 0;
};

} // namespace engine
