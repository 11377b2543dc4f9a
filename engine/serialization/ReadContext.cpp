/*
 * Turns reference values into object pointers and formats the error lines of a read. A reference
 * is told apart by its single member name, then looked up through the virtual functions of the
 * concrete reader.
 */
#include "engine/serialization/ReadContext.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

bool ReadContext::ResolveReference(const Json& value, Object*& out) {
    // Cleared first, so every failing path leaves null in out.
    out = nullptr;
    // The member must stand alone: {"ref": 3, "x": 1} falls through to the error at the end.
    if (value.is_object() && value.size() == 1 && value.contains("ref")) {
        const Json& id = value["ref"];
        if (!id.is_number_integer()) {
            Error("\"ref\" needs a whole-number id");
            return false;
        }
        out = FindLocal(id.get<int>());
        if (out == nullptr) {
            Error("no object or component with id " + std::to_string(id.get<int>()) + " in this file");
            return false;
        }
        return true;
    }
    if (value.is_object() && value.size() == 1 && value.contains("asset")) {
        const Json& path = value["asset"];
        if (!path.is_string()) {
            Error("\"asset\" needs a path");
            return false;
        }
        out = LoadAsset(path.get<std::string>());
        if (out == nullptr) {
            Error("asset '" + path.get<std::string>() + "' could not be loaded");
            return false;
        }
        return true;
    }
    // A JSON null ends here too, so a caller that accepts null handles it before the call.
    Error("expected null, {\"ref\": id} or {\"asset\": path}, got " + value.dump());
    return false;
}

// An empty object or field path is left out together with its colon.
void ReadContext::Error(std::string_view problem) const {
    std::string line = file;
    if (!objectPath.empty()) {
        line += ": " + objectPath;
    }
    if (!fieldPath.empty()) {
        line += ": " + fieldPath;
    }
    line += ": ";
    line += problem;
    Log::Error(line);
}

} // namespace engine
