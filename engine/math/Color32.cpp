#include "engine/math/Color32.h"

namespace engine {

namespace {

uint8_t ToByte(float channel) {
    // Also catches NaN, which has no byte value.
    if (!(channel > 0.0f))
        return 0;
    return static_cast<uint8_t>(Mathf::Round(Mathf::Clamp01(channel) * 255.0f));
}

} // namespace

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

} // namespace engine
