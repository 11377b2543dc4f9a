#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/interfaces/ITutorialReceiver.h"

namespace game {

class DestructableStructureController;

/// Lets the guidance arrow and the tutorial texts point at a structure: keeps the structure's own
/// tutorial flags and raises the structure's step completion as a receiver's.
class StructureTutorialTarget : public engine::Behaviour, public ITutorialReceiver {
public:
    /// The receiver of a structure, added to its object on first use.
    static StructureTutorialTarget* Of(DestructableStructureController& structure);

    /// The structure pointed at.
    DestructableStructureController* Structure() const { return structure.Get(); }

    engine::Transform* TargtetTransform() override { return &GetTransform(); }
    bool IsTutorialActive() const override;
    void SetIsTutorialActive(bool active) override;
    bool IsTutorialCompleted() const override;
    float YOffsetUsed() const override;

    void OnDestroy() override;

    static void Declare(engine::Declaration<StructureTutorialTarget>&) {}

private:
    engine::Ref<DestructableStructureController> structure;
    engine::EventHandle completedHandle = 0;
};

} // namespace game
