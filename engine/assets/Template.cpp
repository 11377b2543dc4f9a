#include "engine/assets/Template.h"

#include "engine/assets/AssetFile.h"

namespace engine {

Template::Template(std::string path, Json root) : path_(std::move(path)), root_(std::move(root)) {
    SetName(AssetName(path_));
}

} // namespace engine
