/*
 * Reads the JSON of a server answer into typed structures, from the outer object inwards. Small
 * helpers fetch each member, treat a missing one and a null one alike, and throw when the kind is
 * wrong. One bad member therefore fails the whole read, and no partly filled response is returned.
 */
#include "kit/variantry/LiveOpsConfigResponse.h"

#include <stdexcept>

namespace Tarvik::Sdk::Variantry {

namespace {

// The pointer refers into the given object and is valid only as long as that object is.
const Json* Member(const Json& object, const char* name) {
    const auto found = object.find(name);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// Hands the same value back so that a check and a conversion can be chained; name serves only the
// error message.
const Json& Expect(const Json& json, bool ok, const char* name) {
    if (!ok) {
        throw std::invalid_argument(std::string("Unexpected kind of \"") + name + "\": " + json.type_name());
    }
    return json;
}

std::optional<std::vector<std::string>> ReadTexts(const Json& object, const char* name) {
    const Json* json = Member(object, name);
    if (json == nullptr) {
        return std::nullopt;
    }
    // The check covers the array alone; an element that is not text, as in ["a", 1], makes the
    // conversion throw.
    return Expect(*json, json->is_array(), name).get<std::vector<std::string>>();
}

std::optional<std::string> ReadText(const Json& object, const char* name) {
    const Json* json = Member(object, name);
    if (json == nullptr) {
        return std::nullopt;
    }
    return Expect(*json, json->is_string(), name).get<std::string>();
}

const Json* ReadObject(const Json& object, const char* name) {
    const Json* json = Member(object, name);
    return json == nullptr ? nullptr : &Expect(*json, json->is_object(), name);
}

} // namespace

LiveOpsConfigResponse LiveOpsConfigResponse::FromJson(const Json& json) {
    Expect(json, json.is_object(), "response");
    LiveOpsConfigResponse response;
    // Warnings have no "none" state: a missing or null list becomes an empty one.
    response.Warnings = ReadTexts(json, "warnings").value_or(std::vector<std::string>{});
    // An empty "config" object still yields a Configuration, with its fields none, while a missing
    // or null one leaves Configuration itself none.
    if (const Json* config = ReadObject(json, "config")) {
        LiveOpsConfiguration configuration;
        configuration.VariantIds = ReadTexts(*config, "variant_ids");
        if (const Json* segmentation = ReadObject(*config, "segmentation")) {
            configuration.Segmentation = SegmentationConfig{
                ReadTexts(*segmentation, "segment_names"), ReadText(*segmentation, "segment_bit_array"),
                ReadTexts(*segmentation, "segmentation_event_names")};
        }
        configuration.Hash = ReadText(*config, "config_hash");
        if (const Json* conf = ReadObject(*config, "conf")) {
            configuration.Config = *conf;
        }
        response.Configuration = std::move(configuration);
    }
    return response;
}

} // namespace Tarvik::Sdk::Variantry
