/*
 * Wraps a structure as a tutorial receiver: queries and flag writes pass through to the structure,
 * and its completion event is raised again with the wrapper as argument. Of creates and wires the
 * wrapper, and OnDestroy takes the subscription back. Once the structure is gone the answers come
 * from fallbacks.
 */
#include "game/gameplay/StructureTutorialTarget.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/DestructableStructureController.h"

namespace game {

StructureTutorialTarget* StructureTutorialTarget::Of(DestructableStructureController& structure) {
    if (auto* existing = structure.GetComponent<StructureTutorialTarget>()) {
        return existing;
    }
    auto* target = structure.GetGameObject().AddComponent<StructureTutorialTarget>();
    target->structure = &structure;
    target->completedHandle = structure.OnTutorialCompleted.Add(
        target, [target](DestructableStructureController*) { target->onTutorialCompleted.Invoke(target); });
    return target;
}

bool StructureTutorialTarget::IsTutorialActive() const {
    const DestructableStructureController* held = structure.Get();
    return held != nullptr && held->IsTutorialActive;
}

void StructureTutorialTarget::SetIsTutorialActive(bool active) {
    if (DestructableStructureController* held = structure.Get()) {
        held->IsTutorialActive = active;
    }
}

bool StructureTutorialTarget::IsTutorialCompleted() const {
    const DestructableStructureController* held = structure.Get();
    // A structure that no longer exists counts as completed, so nobody is left waiting for a step
    // that cannot finish.
    return held == nullptr || held->IsTutorialCompleted;
}

float StructureTutorialTarget::YOffsetUsed() const {
    return DestructableStructureController::YOffsetUsed;
}

void StructureTutorialTarget::OnDestroy() {
    // The structure can go first, and then there is no event left to unsubscribe from.
    if (DestructableStructureController* held = structure.Get()) {
        held->OnTutorialCompleted.Remove(completedHandle);
    }
    completedHandle = 0;
}

} // namespace game
