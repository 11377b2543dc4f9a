#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/construction/ScriptableCustomTree.h"

namespace game {

/// A tree of the construction scene that shows the variant of the city's active tree style.
class CustomizeableTree : public engine::Behaviour {
public:
    /// One style and the object that shows the tree in it.
    struct TreeReference {
        engine::Ref<game::ScriptableCustomTree> ScriptableCustomTree;
        engine::Ref<engine::GameObject> ActivationObject;
    };

    /// Editor-set: the variants.
    std::vector<TreeReference> allTreeReferences;

    /// Shows the variant of the style and hides the others.
    void CustomTreeChanged(ScriptableCustomTree* tree);

    void Start() override;

    static void Declare(engine::Declaration<CustomizeableTree>& d) {
        d.Field("allTreeReferences", &CustomizeableTree::allTreeReferences);
    }
};

/// A tree reference in a scene file: {"ScriptableCustomTree": asset, "ActivationObject": object}.
bool ReadValue(const engine::Json& value, CustomizeableTree::TreeReference& out,
               engine::ReadContext& context);
/// Copies a tree reference, re-mapping its object into the copied tree.
void CopyValue(const CustomizeableTree::TreeReference& original, CustomizeableTree::TreeReference& copy,
               engine::CopyContext& context);

} // namespace game
