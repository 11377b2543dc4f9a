#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/serialization/ReadContext.h"

namespace engine {

/// A saved object tree (from assets/templates/) that Instantiate copies into a scene. It holds the tree
/// as read from its file, so it belongs to no engine.
class Template final : public Object {
public:
    /// A template of the given root object; the path names it in error lines.
    Template(std::string path, Json root);
    ~Template() override;

    /// The path relative to the packaged folder, without extension ("templates/Coin").
    const std::string& Path() const { return path_; }
    /// The root object of the tree.
    const Json& Root() const { return *root_; }

private:
    std::string path_;
    std::unique_ptr<Json> root_;
};

} // namespace engine
