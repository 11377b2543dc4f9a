#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/document/Panel.h"
#include "engine/serialization/Declaration.h"

namespace engine::document {

/// A document page on its object: a tree of elements over the whole screen, laid out, scheduled and
/// clicked every frame while the component is enabled and its object active (at any time scale).
class Document final : public Behaviour {
public:
    /// The root of the page's elements.
    VisualElement& RootVisualElement() { return panel_.Root(); }
    /// The panel that runs the page.
    Panel& GetPanel() { return panel_; }
    /// Among documents, the higher order takes the pointer first (0 by default).
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    /// The element file the page is built from when the component awakes ("" for none): a path below
    /// the packaged folder's resources/, without ending.
    const std::string& Source() const { return source_; }

    static void Declare(Declaration<Document>& d);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Panel panel_;
    int sortingOrder_ = 0;
    float scale_ = 1.0f;
    std::string source_;
};

} // namespace engine::document
