/*
 * Converts the response record between its forms: from a server answer into memory, and from
 * memory to the cache's JSON and back. Absent values stay distinct from empty ones throughout, so
 * a list that is none is written as null and an empty list as []. FromJson is strict and throws on
 * a wrong kind, while FromLiveOpsConfiguration skips event texts it cannot parse.
 */
#include "kit/variantry/VariantryResponseData.h"

#include <stdexcept>

namespace Tarvik::Sdk::Variantry {

namespace {

// Both arms are wrapped in Json because the conditional operator needs one common type.
template <typename T>
Json OrNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// Only a missing or null member gives none; a value of another kind makes get throw, and FromJson
// lets that exception reach its caller.
template <typename T>
std::optional<T> Read(const Json& json, const char* name) {
    const auto found = json.find(name);
    if (found == json.end() || found->is_null()) {
        return std::nullopt;
    }
    return found->get<T>();
}

} // namespace

Json VariantryResponseData::ToJson() const {
    // Starts as null and becomes an array only when a list exists, even an empty one.
    Json predicates = nullptr;
    if (SegmentationEventPredicates) {
        predicates = Json::array();
        for (const AnalyticsEventPredicate& predicate : *SegmentationEventPredicates) {
            predicates.push_back(
                {{"eventName", predicate.EventName()}, {"categoryName", predicate.CategoryName()}});
        }
    }
    Json json = Json::object();
    json["VariantIds"] = OrNull(VariantIds);
    json["SegmentNames"] = OrNull(SegmentNames);
    json["SegmentBitArray"] = OrNull(SegmentBitArray);
    json["SegmentationEventPredicates"] = std::move(predicates);
    json["ConfigHash"] = OrNull(ConfigHash);
    json["Config"] = OrNull(Config);
    return json;
}

VariantryResponseData VariantryResponseData::FromJson(const Json& json) {
    if (!json.is_object()) {
        throw std::invalid_argument(std::string("Expected an object, got ") + json.type_name());
    }
    VariantryResponseData data;
    data.VariantIds = Read<std::vector<std::string>>(json, "VariantIds");
    data.SegmentNames = Read<std::vector<std::string>>(json, "SegmentNames");
    data.SegmentBitArray = Read<std::string>(json, "SegmentBitArray");
    if (const std::optional<Json> predicates = Read<Json>(json, "SegmentationEventPredicates")) {
        if (!predicates->is_array()) {
            throw std::invalid_argument("SegmentationEventPredicates is not an array");
        }
        // Creates the list before the loop, so [] in the file comes back as an empty list and not
        // as none.
        data.SegmentationEventPredicates.emplace();
        for (const Json& predicate : *predicates) {
            data.SegmentationEventPredicates->emplace_back(
                Read<std::string>(predicate, "eventName").value_or(""),
                Read<std::string>(predicate, "categoryName").value_or(""));
        }
    }
    data.ConfigHash = Read<std::string>(json, "ConfigHash");
    data.Config = Read<Json>(json, "Config");
    // Read<Json> accepts any kind of value, so the object check has to be made separately.
    if (data.Config && !data.Config->is_object()) {
        throw std::invalid_argument("Config is not an object");
    }
    return data;
}

std::optional<VariantryResponseData>
VariantryResponseData::FromLiveOpsConfiguration(const std::optional<LiveOpsConfiguration>& configuration) {
    if (!configuration) {
        return std::nullopt;
    }
    VariantryResponseData data;
    data.VariantIds = configuration->VariantIds;
    if (const std::optional<SegmentationConfig>& segmentation = configuration->Segmentation) {
        data.SegmentNames = segmentation->SegmentNames;
        data.SegmentBitArray = segmentation->SegmentBitArray;
        // A segmentation block without event names gives an empty list; without the block the
        // field stays none.
        data.SegmentationEventPredicates.emplace();
        for (const std::string& text :
             segmentation->SegmentationEventNames.value_or(std::vector<std::string>{})) {
            if (std::optional<AnalyticsEventPredicate> predicate = ParseEventPredicate(text)) {
                data.SegmentationEventPredicates->push_back(std::move(*predicate));
            }
        }
    }
    // The hash is copied without a check; callers test HasConfiguration before they cache or
    // publish the record.
    data.ConfigHash = configuration->Hash;
    data.Config = configuration->Config;
    return data;
}

// Splits at a single colon. In "shop:buy" the colon is at index 4, so the event is "buy" and the
// category "shop"; note that the constructor takes the event first. "buy" alone sets no category,
// and "a:b:c" is refused because a second colon is found.
std::optional<AnalyticsEventPredicate> VariantryResponseData::ParseEventPredicate(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) {
        return AnalyticsEventPredicate(text);
    }
    if (text.find(':', colon + 1) != std::string::npos) {
        return std::nullopt;
    }
    return AnalyticsEventPredicate(text.substr(colon + 1), text.substr(0, colon));
}

} // namespace Tarvik::Sdk::Variantry
