#include "engine/assets/Template.h"

namespace engine {

Template::Template(std::string path, Json root) : path_(std::move(path)), root_(std::move(root)) {
    const std::size_t slash = path_.find_last_of('/');
    SetName(slash == std::string::npos ? path_ : path_.substr(slash + 1));
}

} // namespace engine
