/*
 * Shows those variants of a scene tree whose style matches the active one. On start it subscribes
 * to the world manager's change event and applies the current style, and each later change runs
 * the same pass over the variants. Two free functions read and copy the entries of the variant
 * list.
 */
#include "game/construction/CustomizeableTree.h"

#include <nlohmann/json.hpp>

#include "game/construction/ConstructionWorldManager.h"

namespace game {

void CustomizeableTree::Start() {
    ConstructionWorldManager* manager = ConstructionWorldManager::Instance();
    if (manager == nullptr) {
        return;
    }
    manager->OnCustomTreeChanged.Add(this, [this](ScriptableCustomTree* tree) { CustomTreeChanged(tree); });
    CustomTreeChanged(manager->ActiveTree.Get());
}

void CustomizeableTree::CustomTreeChanged(ScriptableCustomTree* tree) {
    // A null style matches just the entries with an empty style reference, so variants that have a
    // style are then hidden.
    for (const TreeReference& reference : allTreeReferences) {
        if (reference.ActivationObject) {
            reference.ActivationObject->SetActive(reference.ScriptableCustomTree.Get() == tree);
        }
    }
}

bool ReadValue(const engine::Json& value, CustomizeableTree::TreeReference& out,
               engine::ReadContext& context) {
    if (!value.is_object()) {
        context.Error("expected a tree reference object, got " + value.dump());
        return false;
    }
    bool ok = true;
    if (auto tree = value.find("ScriptableCustomTree"); tree != value.end()) {
        ok = engine::ReadValue(*tree, out.ScriptableCustomTree, context) && ok;
    }
    if (auto object = value.find("ActivationObject"); object != value.end()) {
        // ReadValue stands before ok, so this field is still read when the first one failed.
        ok = engine::ReadValue(*object, out.ActivationObject, context) && ok;
    }
    return ok;
}

void CopyValue(const CustomizeableTree::TreeReference& original, CustomizeableTree::TreeReference& copy,
               engine::CopyContext& context) {
    engine::CopyValue(original.ScriptableCustomTree, copy.ScriptableCustomTree, context);
    engine::CopyValue(original.ActivationObject, copy.ActivationObject, context);
}

} // namespace game
