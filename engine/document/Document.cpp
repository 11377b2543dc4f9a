/*
 * Connects a page component to its panel and to the document system. Awake scales the panel and
 * builds the tree from the source; enabling and disabling then add and remove the component from
 * the system that runs it each frame.
 */
#include "engine/document/Document.h"

#include "engine/core/Engine.h"
#include "engine/document/DocumentSystem.h"
#include "engine/document/ElementReader.h"

namespace engine::document {

void Document::Declare(Declaration<Document>& d) {
    d.Field("sortingOrder", &Document::sortingOrder_);
    d.Field("scale", &Document::scale_);
    d.Field("source", &Document::source_);
}

void Document::Awake() {
    panel_.SetScale(scale_);
    if (!source_.empty()) {
        // A source that cannot be loaded gives null, and the page keeps its root without the tree.
        if (std::shared_ptr<VisualElement> tree = LoadElementTree(source_)) {
            RootVisualElement().Add(std::move(tree));
        }
    }
}

void Document::OnEnable() {
    Engine::Current()->GetService<DocumentSystem>().Add(this);
}

void Document::OnDisable() {
    Engine::Current()->GetService<DocumentSystem>().Remove(this);
}

} // namespace engine::document
