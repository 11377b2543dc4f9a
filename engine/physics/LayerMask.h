#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// A set of physics layers as bits (layer n is bit n), and the registry of layer names. Names belong to
/// the current engine's physics world: the engine's own ("Default" 0, "TransparentFX" 1,
/// "Ignore Raycast" 2, "Water" 4, "UI" 5) are there from the start, the game's are set from data.
struct LayerMask {
    int value = 0;

    /// The mask as bits.
    operator int() const { return value; }

    /// The layer number of a name, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, or empty for an unnamed layer or a number outside 0 to 31.
    static std::string LayerToName(int layer);
    /// The mask of the named layers; an unknown name is logged and left out.
    static int GetMask(std::initializer_list<std::string_view> names);
    /// Names a layer (an empty name clears it); a number outside 0 to 31 is logged and ignored.
    static void SetLayerName(int layer, std::string name);
};

} // namespace engine
