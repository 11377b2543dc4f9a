/*
 * Keeps a template's JSON tree and names the object after its path.
 */
#include "engine/assets/Template.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetFile.h"

namespace engine {

Template::Template(std::string path, Json root)
    : path_(std::move(path)), root_(std::make_unique<Json>(std::move(root))) {
    // Reads path_ because the argument has already been moved from.
    SetName(AssetName(path_));
}

Template::~Template() = default;

} // namespace engine
