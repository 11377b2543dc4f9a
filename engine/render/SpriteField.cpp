/*
 * Makes a new sprite from a bare name without loading a file; null clears the field, and a refused
 * value leaves out as it was.
 */
#include "engine/render/SpriteField.h"

namespace engine {

bool ReadValue(const Json& value, std::shared_ptr<const Sprite>& out, ReadContext& context) {
    if (value.is_null()) {
        out = nullptr;
        return true;
    }
    if (!value.is_string() || value.get<std::string>().empty()) {
        context.Error("expected a picture name, got " + value.dump());
        return false;
    }
    out = std::make_shared<const Sprite>(Sprite{value.get<std::string>()});
    return true;
}

} // namespace engine
