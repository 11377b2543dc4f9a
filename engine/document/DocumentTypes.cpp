/*
 * Makes the Document component known to the type registry under the name "Document".
 */
#include "engine/document/DocumentTypes.h"

#include "engine/document/Document.h"
#include "engine/serialization/Types.h"

namespace engine::document {

void RegisterDocumentTypes() {
    Types::Register<Document>("Document");
}

} // namespace engine::document
