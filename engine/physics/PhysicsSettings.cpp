/*
 * Reads a JSON settings asset and applies it to the current physics world through LayerMask and
 * Physics. Layer names go in before the ignored pairs, because a pair may use a name the same file
 * has just given. Bad entries are logged and skipped without changing the result.
 */
#include "engine/physics/PhysicsSettings.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetFile.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {

constexpr int kLayerCount = 32;

/// A layer given by number or by a name the file (or the engine) gave it; -1 when it is neither.
int LayerOf(const Json& value) {
    if (value.is_number_integer()) {
        const int layer = value.get<int>();
        return layer >= 0 && layer < kLayerCount ? layer : -1;
    }
    return value.is_string() ? LayerMask::NameToLayer(value.get<std::string>()) : -1;
}

} // namespace

bool PhysicsSettings::Apply(const std::string& path) {
    std::optional<Json> json = ReadAssetJson(path);
    if (!json) {
        return false;
    }
    const std::string label = path + ".json";
    if (!json->is_object()) {
        Log::Error(label + ": expected an object of settings");
        return false;
    }
    // A missing key yields an empty object, so the section may be left out without an error.
    const Json& layers = json->value("layers", Json::object());
    if (!layers.is_object()) {
        Log::Error(label + ": layers: expected an object of layer numbers and names");
    } else {
        for (const auto& [number, name] : layers.items()) {
            // atoi ignores trailing text and gives 0 for words, so the number is turned back into
            // text and compared: "7a" becomes 7, then "7", and is refused, as is "07".
            const int layer = std::atoi(number.c_str());
            if (number != std::to_string(layer) || layer < 0 || layer >= kLayerCount || !name.is_string()) {
                Log::Error(label + ": layers: '" + number + "': expected a layer number 0 to 31 and a name");
                continue;
            }
            LayerMask::SetLayerName(layer, name.get<std::string>());
        }
    }
    const Json& pairs = json->value("ignoredPairs", Json::array());
    if (!pairs.is_array()) {
        Log::Error(label + ": ignoredPairs: expected a list of layer pairs");
    } else {
        for (const Json& pair : pairs) {
            // Anything but a list of two gives -1 for both, so one test below refuses wrong shapes
            // and unknown layers alike.
            const int first = pair.is_array() && pair.size() == 2 ? LayerOf(pair[0]) : -1;
            const int second = pair.is_array() && pair.size() == 2 ? LayerOf(pair[1]) : -1;
            if (first < 0 || second < 0) {
                Log::Error(label + ": ignoredPairs: " + pair.dump() + " is not a pair of known layers");
                continue;
            }
            Physics::IgnoreLayerCollision(first, second, true);
        }
    }
    return true;
}

} // namespace engine
