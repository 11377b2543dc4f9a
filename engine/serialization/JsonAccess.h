#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/serialization/ReadContext.h"

// Plain accessors of a JSON value for the readers that headers define, so that a header needs only the
// forward declaration of Json and most files never parse the JSON library.

namespace engine {

/// True for null.
bool IsNull(const Json& value);
/// True for a list.
bool IsList(const Json& value);
/// True for an object of named members.
bool IsMap(const Json& value);
/// The number of elements of a list.
std::size_t ListSize(const Json& value);
/// The element of a list at an index below ListSize.
const Json& ListItem(const Json& value, std::size_t index);
/// Calls visit with the name and value of each member of an object, in the file's order.
void ForEachMember(const Json& value, const std::function<void(const std::string&, const Json&)>& visit);
/// The value as compact JSON text, for error lines.
std::string Dump(const Json& value);

} // namespace engine
