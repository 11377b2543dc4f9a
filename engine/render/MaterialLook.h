#pragma once

#include "engine/math/Color.h"

namespace engine {

class Material;

/// The few ways the windowed build shades a material.
enum class MaterialLook {
    Lit,   ///< opaque, lit by the sun and the sky
    Faded, ///< see-through: drawn after the opaque ones, farthest first
    Gold,  ///< the polished gold of bonus structures
    Off,   ///< greyed out, for what is not available
};

/// The look a material's shader asks for: names holding "Fade" or "Transparent" are faded, "Gold" gold,
/// "Off" or "Grey" greyed; anything else is lit.
MaterialLook LookOf(const Material& material);

/// The colour the material tints with ("_BaseColor", else "_Color"), its alpha times "_Alpha" when set.
Color BaseColorOf(const Material& material);

} // namespace engine
