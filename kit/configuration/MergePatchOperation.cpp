/*
 * Holds one value and merges it into a configuration record at a path, after checking both the
 * value and the path. The checks run on each application and before the record is touched, so
 * refused content leaves the record as it was. The merging itself is left to JsonMerger, whose
 * result is passed on unchanged. A refusal reaches the caller as a plain std::invalid_argument,
 * while a failure inside a path merge is wrapped with the record id and the path.
 */
#include "kit/configuration/MergePatchOperation.h"

#include <exception>
#include <stdexcept>

#include "kit/configuration/JsonMerger.h"
#include "kit/core/BoundedJson.h"
#include "kit/core/ExceptionText.h"

namespace Tarvik::Sdk::Configuration {

namespace {

// Looks at keys at every level and stops at the first match; a string value that reads "$type"
// does not count.
bool NamesAType(const Json& json) {
    if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            if (key == "$type" || NamesAType(value)) {
                return true;
            }
        }
    } else if (json.is_array()) {
        for (const Json& item : json) {
            if (NamesAType(item)) {
                return true;
            }
        }
    }
    return false;
}

// Placed at its path the value must stay within the nesting the kit reads, so that the record's later
// merges, comparisons and copies stay shallow too.
void RefuseDeepContent(const Json& value, const PropertyPath& path) {
    // Each path step counts as one level: a path of 2 steps with the value {"a":[1]}, itself 2
    // deep, makes 4. A total of exactly 64 still passes.
    if (path.Parts().size() + size_t(Foundation::JsonDepth(value)) > size_t(Foundation::kMaxJsonDepth)) {
        throw std::invalid_argument("Patch content nests deeper than " +
                                    std::to_string(Foundation::kMaxJsonDepth) + " levels.");
    }
}

void RefuseTypeNames(const Json& value, const PropertyPath& path) {
    // The path is searched too, because a step named "$type" would write that key even when the
    // value does not contain it.
    bool named = NamesAType(value);
    for (const PropertyPathPart& part : path.Parts()) {
        named = named || (part.PartKind == PropertyPathPart::Kind::Member && part.Name == "$type") ||
                (part.PartKind == PropertyPathPart::Kind::Key && part.KeyValue == "$type");
    }
    if (named) {
        throw std::invalid_argument(
            "Patch content names a type (\"$type\"); type names are not accepted from patches.");
    }
}

} // namespace

MergePatchOperation::MergePatchOperation(std::string targetConfigId, PropertyPath propertyPath, Json newValue)
    : targetConfigId_(std::move(targetConfigId)), propertyPath_(std::move(propertyPath)),
      newValue_(std::move(newValue)) {}

bool MergePatchOperation::ApplyTo(Json& config) const {
    // The depth check must come first, since NamesAType recurses once per level of the value.
    RefuseDeepContent(newValue_, propertyPath_);
    RefuseTypeNames(newValue_, propertyPath_);
    if (propertyPath_.IsEmpty()) {
        if (!newValue_.is_object()) {
            throw std::invalid_argument("A merge without a path needs a JSON object, got " +
                                        Foundation::ShortErrorText(newValue_.dump()));
        }
        return JsonMerger::Merge(config, newValue_);
    }
    try {
        return JsonMerger::Merge(config, newValue_, propertyPath_);
    } catch (const std::exception&) {
        std::throw_with_nested(std::logic_error("Failed to apply merge operation.\nConfigId: '" +
                                                targetConfigId_ + "'\nPath: '" + propertyPath_.ToString() +
                                                "'"));
    }
}

} // namespace Tarvik::Sdk::Configuration
