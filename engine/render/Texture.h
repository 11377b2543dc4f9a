#pragma once

#include <string>

namespace engine {

/// An image a material samples; headless builds only keep its name and size.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
};

} // namespace engine
