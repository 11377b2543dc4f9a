/*
 * Picks an Argument's alternative from the JSON type of a value, leaving what is no plain value to
 * the context as a reference, and gives each kind its name.
 */
#include "engine/serialization/Argument.h"

#include <nlohmann/json.hpp>

namespace engine {

const char* ArgumentKindName(ArgumentKind kind) {
    switch (kind) {
    case ArgumentKind::None:
        return "none";
    case ArgumentKind::Bool:
        return "bool";
    case ArgumentKind::Int:
        return "int";
    case ArgumentKind::Float:
        return "float";
    case ArgumentKind::String:
        return "string";
    case ArgumentKind::Object:
        return "object";
    }
    return "none";
}

bool ReadArgument(const Json& value, Argument& out, ReadContext& context) {
    if (value.is_null()) {
        out = std::monostate{};
    } else if (value.is_boolean()) {
        out = value.get<bool>();
    } else if (value.is_number_integer()) {
        // Tested before is_number, which also holds for integers: 3 becomes an int, 3.0 a float.
        out = value.get<int>();
    } else if (value.is_number()) {
        out = value.get<float>();
    } else if (value.is_string()) {
        out = value.get<std::string>();
    } else {
        Object* object = nullptr;
        // Lists and JSON objects end up here too; a failure leaves out unchanged.
        if (!context.ResolveReference(value, object)) {
            return false;
        }
        out = Ref<Object>(object);
    }
    return true;
}

} // namespace engine
