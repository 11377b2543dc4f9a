#pragma once

namespace engine {

/// A rectangle on the screen in pixels, from the bottom left.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

/// The screen's size, density and safe area; set by the front end, tests and the headless run.
/// Main thread only.
class Screen {
public:
    /// Width in pixels (1080 unless set).
    static int Width();
    /// Height in pixels (1920 unless set).
    static int Height();
    /// Dots per inch (420 unless set).
    static float Dpi();
    /// The area not covered by notches and rounded corners; the whole screen unless set.
    static ScreenRect SafeArea();

    /// Sets the size in pixels; a safe area that followed the whole screen follows the new size.
    static void SetSize(int width, int height);
    /// Sets the density.
    static void SetDpi(float dpi);
    /// Sets the safe area.
    static void SetSafeArea(const ScreenRect& area);

    /// Restores the defaults (tests).
    static void Reset();
};

} // namespace engine
