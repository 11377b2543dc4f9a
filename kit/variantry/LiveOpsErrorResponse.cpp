/*
 * Reads the server's error body strictly, so that a body of some other shape is rejected rather
 * than half understood.
 */
#include "kit/variantry/LiveOpsErrorResponse.h"

#include <stdexcept>

namespace Tarvik::Sdk::Variantry {

LiveOpsErrorResponse LiveOpsErrorResponse::FromJson(const Configuration::Json& json) {
    if (!json.is_object()) {
        throw std::invalid_argument("The error body is not an object");
    }
    LiveOpsErrorResponse response;
    for (const auto& [key, value] : json.items()) {
        // A null target marks an unknown key: {"status": "x", "code": 1} throws, and
        // LiveOpsClient::WrapException then reports the HTTP status alone.
        std::optional<std::string>* target =
            key == "status" ? &response.Status : (key == "message" ? &response.Message : nullptr);
        if (target == nullptr) {
            throw std::invalid_argument("Unknown member in the error body: " + key);
        }
        // Null counts as missing, and an empty object is accepted with both members none.
        if (!value.is_null()) {
            if (!value.is_string()) {
                throw std::invalid_argument("The error body's \"" + key + "\" is not text");
            }
            *target = value.get<std::string>();
        }
    }
    return response;
}

} // namespace Tarvik::Sdk::Variantry
