/*
 * Converts between RGB and hue, saturation and value by dividing the hue circle into six sectors.
 * One direction picks a sector and ramps a single channel across it; the other measures hue from
 * the largest channel. Input alpha is ignored.
 */
#include "engine/math/Color.h"

namespace engine {

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    if (s == 0.0f)
        return {v, v, v, 1.0f};
    if (v == 0.0f)
        return Black();
    float sector = h * 6.0f;
    int index = Mathf::FloorToInt(sector);
    // For h = 0.25, s = 1, v = 1, sector is 1.5, so index is 1 and t is 0.5; falling is 0.5 and
    // the result (0.5, 1, 0).
    float t = sector - static_cast<float>(index);
    float low = v * (1.0f - s);
    float falling = v * (1.0f - s * t);
    float rising = v * (1.0f - s * (1.0f - t));
    // Hue wraps around: one turn past red is red again.
    index %= 6;
    // The remainder keeps its sign in C++, so index -1 becomes 5.
    if (index < 0)
        index += 6;
    Color result;
    switch (index) {
    case 0:
        result = {v, rising, low, 1.0f};
        break;
    case 1:
        result = {falling, v, low, 1.0f};
        break;
    case 2:
        result = {low, v, rising, 1.0f};
        break;
    case 3:
        result = {low, falling, v, 1.0f};
        break;
    case 4:
        result = {rising, low, v, 1.0f};
        break;
    default:
        result = {v, low, falling, 1.0f};
        break;
    }
    if (!hdr) {
        result.r = Mathf::Clamp01(result.r);
        result.g = Mathf::Clamp01(result.g);
        result.b = Mathf::Clamp01(result.b);
    }
    return result;
}

namespace {

// The offset is the dominant channel's place in sectors: 0 red, 2 green, 4 blue. The order of
// first and second sets the sign: (1, 0, 0.5) gives -0.5 / 6, which wraps to about 0.917.
void HueFromDominant(float offset, float dominant, float first, float second, float& h, float& s, float& v) {
    v = dominant;
    if (v == 0.0f) {
        s = 0.0f;
        h = 0.0f;
        return;
    }
    float smallest = first > second ? second : first;
    float difference = v - smallest;
    if (difference != 0.0f) {
        s = difference / v;
        h = offset + (first - second) / difference;
    } else {
        s = 0.0f;
        h = offset + (first - second);
    }
    h /= 6.0f;
    if (h < 0.0f)
        h += 1.0f;
}

} // namespace

void Color::RGBToHSV(Color color, float& h, float& s, float& v) {
    // Strict comparisons send greys to the red case, so their hue is 0.
    if (color.b > color.g && color.b > color.r)
        HueFromDominant(4.0f, color.b, color.r, color.g, h, s, v);
    else if (color.g > color.r)
        HueFromDominant(2.0f, color.g, color.b, color.r, h, s, v);
    else
        HueFromDominant(0.0f, color.r, color.g, color.b, h, s, v);
}

} // namespace engine
