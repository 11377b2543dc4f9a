/*
 * Converts type references to and from JSON: reading looks a string up through ReflectionUtility,
 * and writing emits the full name, or JSON null for a null pointer.
 */
#include "kit/configuration/TypeJsonConverter.h"

#include "kit/core/ReflectionUtility.h"

namespace Tarvik::Sdk::Configuration {

void ReadJson(const Json& json, const Foundation::TypeInfo*& value) {
    value = json.is_string() ? Foundation::ReflectionUtility::GetType(json.get_ref<const std::string&>())
                             : nullptr;
}

Json WriteJson(const Foundation::TypeInfo* value) {
    return value ? Json(value->FullName) : Json(nullptr);
}

} // namespace Tarvik::Sdk::Configuration
