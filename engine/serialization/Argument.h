#pragma once

#include <string>
#include <variant>

#include "engine/core/Ref.h"
#include "engine/serialization/ReadContext.h"

namespace engine {

/// The argument of a named operation: none, or one bool, int, float, text or object.
using Argument = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

/// The kinds of argument, in the order of Argument's alternatives.
enum class ArgumentKind { None, Bool, Int, Float, String, Object };

/// The kind an argument holds.
inline ArgumentKind KindOf(const Argument& argument) {
    return static_cast<ArgumentKind>(argument.index());
}

/// Lower-case name of a kind ("none", "bool", "int", "float", "string", "object").
const char* ArgumentKindName(ArgumentKind kind);

/// Reads an argument from a file: absent or null is none, a reference is an object. False (logged) when
/// the value is none of the kinds.
bool ReadArgument(const Json& value, Argument& out, ReadContext& context);

} // namespace engine
