#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/serialization/Declaration.h"
#include "game/control/GameplayTask.h"
#include "game/control/WorldGameSaveController.h"

namespace game {

class DestructableStructureController;

/// The free bonus task: marked structures that each hide a special item. Keeps its own claim list (the
/// cubes of its structures), the task's weighted progress, the day panel's find-items row and a gold
/// effect at each structure destroyed.
class FindSpecialItemsController : public WorldGameSaveController {
public:
    /// Replaced in the task's text by the number of marked structures.
    static constexpr const char* kStructureCountPlaceholder = "$BLGD_VALUE";
    /// Height of the gold effect above the ground.
    static constexpr float kGoldExplodeHeight = 1.4f;

    /// Level data: the task and the marked structures.
    GameplayTask attachedTask;
    std::vector<engine::Ref<DestructableStructureController>> allStructures;

    /// The registered controller, else the first one among the loaded objects.
    static FindSpecialItemsController* Instance();

    /// 1 - standing / total weighted cubes.
    float TotalProgress() const { return totalProgress; }

    std::string SaveString() const override;
    /// A marked structure lost a cube.
    void DeincrementColliders(DestructableStructureController* structure);
    /// A marked structure is gone: the item-found display and the gold effect at the structure.
    void OnBuildingDestroyed(DestructableStructureController* structure);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<FindSpecialItemsController>& d);

private:
    void TakeStructureItems();
    engine::Routine Attach();
    void RefreshTotalProgress();

    static inline engine::Ref<WorldGameSaveController> instance;

    float totalProgress = 0.0f;
    float totalNumberColliders = 0.0f;
    float currentNumberColliders = 0.0f;
    std::vector<std::pair<engine::Ref<DestructableStructureController>, engine::EventHandle>> cubeHandles;
    std::vector<std::pair<engine::Ref<DestructableStructureController>, engine::EventHandle>>
        destroyedHandles;
};

} // namespace game
