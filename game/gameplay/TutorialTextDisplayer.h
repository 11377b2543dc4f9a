#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Text.h"
#include "game/gameplay/interfaces/ITutorialReceiver.h"

namespace game {

class PlayerController;

/// A floating label over a tutorial target at the target's text height, shown while the vehicle is
/// more than 3 units away (horizontally); it destroys itself once the target's step is done.
class TutorialTextDisplayer : public engine::Behaviour {
public:
    /// The label.
    engine::Ref<engine::Text> displayText;
    /// The label's canvas: shown and hidden by distance, placed at the target's text height.
    engine::Ref<engine::GameObject> canvasTransform;

    /// What the label floats over.
    ITutorialReceiver* Target() const { return target.Get(); }
    /// Floats the text (rich text allowed) over the target and marks the target active.
    void SetTarget(ITutorialReceiver* receiver, const std::string& text);
    /// Stops listening and destroys the label.
    void Deactivate(ITutorialReceiver* receiver);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<TutorialTextDisplayer>& d);

private:
    void StopListening();

    engine::Ref<PlayerController> player;
    engine::Ref<ITutorialReceiver> target;
    engine::EventHandle completedHandle = 0;
};

} // namespace game
