#pragma once

#include "kit/configuration/Json.h"
#include "kit/core/TypeInfo.h"

namespace Tarvik::Sdk::Configuration {

/// Reads a type reference: a string names a registered class (also by a former name); an unknown name or
/// any other kind reads as null.
void ReadJson(const Json& json, const Foundation::TypeInfo*& value);
/// Writes a type reference as its full name, or null.
Json WriteJson(const Foundation::TypeInfo* value);

} // namespace Tarvik::Sdk::Configuration
