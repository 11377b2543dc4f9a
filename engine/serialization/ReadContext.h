#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"

namespace engine {

/// The JSON value type of scene, template and data-asset files.
using Json = nlohmann::json;

/// What reading declared fields needs from its surroundings: where the values come from (for error
/// lines) and how references are found. Scene, template and data-asset readers implement it.
class ReadContext {
public:
    virtual ~ReadContext() = default;

    /// Resolves a reference value: {"ref": id} inside the file, {"asset": "path"} outside it. False
    /// (logged) when it cannot be resolved.
    bool ResolveReference(const Json& value, Object*& out);
    /// Logs a problem as "file: object path: field: problem".
    void Error(std::string_view problem) const;

    /// The file being read, relative to the packaged folder.
    std::string file;
    /// Path of names from the root to the object being read ("World/Player").
    std::string objectPath;
    /// The field being read, with its component and list indices ("Mover.items[2].count").
    std::string fieldPath;

protected:
    /// The object or component with a local id in the file, or null.
    virtual Object* FindLocal(int id) = 0;
    /// The asset at a path relative to the packaged folder (no extension), or null (logged).
    virtual Object* LoadAsset(const std::string& path) = 0;
};

/// Appends to the field path for the life of the scope.
class FieldScope {
public:
    FieldScope(ReadContext& context, std::string_view part) : context_(context) {
        mark_ = context.fieldPath.size();
        context.fieldPath += part;
    }
    ~FieldScope() { context_.fieldPath.resize(mark_); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

private:
    ReadContext& context_;
    std::size_t mark_;
};

} // namespace engine
