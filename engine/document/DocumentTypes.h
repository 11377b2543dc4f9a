#pragma once

namespace engine::document {

/// Registers the Document component for scene files and templates (once per process; repeating it
/// does nothing).
void RegisterDocumentTypes();

} // namespace engine::document
