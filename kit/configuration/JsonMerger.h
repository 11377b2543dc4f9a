#pragma once

#include "kit/configuration/Json.h"
#include "kit/configuration/PropertyPath.h"

namespace Tarvik::Sdk::Configuration {

/// The merge and the equality that patches use. Unlike a plain JSON merge patch, a null in the content
/// sets the member to null, arrays are replaced whole, and an integer never equals a float.
class JsonMerger {
public:
    /// True when both are the same kind with equal values: objects whatever their member order, arrays
    /// element by element in order; an integer and a float are different kinds.
    static bool DeepEquals(const Json& a, const Json& b);

    /// Merges a content object into a target object. False, and nothing done, when they are deep-equal;
    /// otherwise true, even when the merge leaves every value as it was.
    static bool Merge(Json& target, const Json& content);

    /// Merges a value into the target at the path. False when the value there already deep-equals it.
    /// Throws std::invalid_argument for a path with an index or a non-text key.
    static bool Merge(Json& target, const Json& propertyContent, const PropertyPath& path);

    /// The value at the path, or null when the path leads nowhere.
    static const Json* GetJTokenAtPath(const PropertyPath& path, const Json* container);
};

} // namespace Tarvik::Sdk::Configuration
