#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

/// Base of data assets: editor-made objects loaded from assets/data/ once per process and shared by
/// every scene that names them. Their runtime state lives as long as the process, across scene loads
/// and engines; they hold scene objects only through `Ref`, which reads null once those are gone.
class ScriptableObject : public Object {
public:
    /// The asset's path relative to the packaged folder, without extension ("data/Cash").
    const std::string& Path() const { return path_; }

private:
    friend class Assets;
    std::string path_;
};

} // namespace engine
