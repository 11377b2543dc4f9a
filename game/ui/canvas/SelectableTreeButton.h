#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/construction/ScriptableCustomTree.h"

namespace game {

class ScriptableCurrency;

/// A tree style on the building screen: bought once for gems, then selectable for the whole city.
class SelectableTreeButton : public engine::Behaviour {
public:
    enum class PaintState { Unowned = 0, Owned = 1, Selected = 2 };

    /// Editor-set: the style.
    engine::Ref<ScriptableCustomTree> Tree;
    /// Editor-set: the select, selected and buy looks, and the buy button's two covers.
    engine::Ref<engine::GameObject> selectButtonParent;
    engine::Ref<engine::GameObject> selectedButtonParent;
    engine::Ref<engine::GameObject> buyButtonNoAffordParent;
    engine::Ref<engine::GameObject> buyButtonCanAffordParent;
    engine::Ref<engine::GameObject> buyButtonParent;
    /// Editor-set: picture, name and price.
    engine::Ref<engine::Image> displayImage;
    engine::Ref<engine::Text> displayText;
    engine::Ref<engine::Text> costText;

    /// The button's state.
    PaintState State() const { return state; }

    /// Selects an owned style, buys an unowned one.
    void OnButtonPressed();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Declare(engine::Declaration<SelectableTreeButton>& d);

private:
    void RefreshState();
    void SetState(PaintState newState);
    void GemsChanged(float value);

    engine::Ref<ScriptableCurrency> gems;
    engine::EventHandle treeChangedHandle = 0;
    PaintState state = PaintState::Unowned;
};

} // namespace game
