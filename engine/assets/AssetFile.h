#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/serialization/Declaration.h"
#include "engine/serialization/ReadContext.h"

namespace engine {

/// The bytes of a packaged file (a path relative to the packaged folder, ending included); none, logged
/// with the path, when it is missing, unreadable or larger than maxBytes.
std::optional<std::string> ReadAssetBytes(const std::string& file, std::size_t maxBytes);
/// The JSON of a packaged asset file (path without ".json"); none (logged) when missing or broken.
std::optional<Json> ReadAssetJson(const std::string& path);

/// The name of an asset: the last part of its path ("Brick" for "materials/Brick").
std::string AssetName(const std::string& path);

/// Reads the fields of an asset file: its references may only name other assets.
class AssetFileContext final : public ReadContext {
public:
    /// A context for one file (relative to the packaged folder, for error lines).
    explicit AssetFileContext(std::string fileLabel) { file = std::move(fileLabel); }

protected:
    Object* FindLocal(int /*id*/) override { return nullptr; }
    Object* LoadAsset(const std::string& path) override;
};

/// Reads a packaged JSON file (path without ".json") into a plain struct with declared fields; false
/// (logged) when the file is missing, broken or not an object. Bad fields are logged and skipped.
/// Reads a packaged JSON file (path without ".json") into an owner by its field list; as ReadAssetFields.
bool ReadAssetFieldList(const std::string& path, const std::vector<FieldInfo>& fields, void* owner,
                        AssetFileContext& context);

template <typename S>
bool ReadAssetFields(const std::string& path, S& out, AssetFileContext& context) {
    return ReadAssetFieldList(path, DeclarationOf<S>().fields, &out, context);
}

} // namespace engine
