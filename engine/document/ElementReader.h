#pragma once

#include <memory>
#include <string>

#include "engine/document/VisualElement.h"
#include "engine/serialization/ReadContext.h"

namespace engine::document {

/// Builds an element tree from its JSON form (see docs/ui.md); `label` names the source in error lines.
/// Unknown element types become plain elements and bad values keep their defaults, each logged.
std::shared_ptr<VisualElement> ReadElementTree(const Json& value, const std::string& label);

/// Builds the element tree of a file below the packaged resources/ folder (path without ending); null,
/// logged, when the file is missing or not JSON.
std::shared_ptr<VisualElement> LoadElementTree(const std::string& path);

} // namespace engine::document
