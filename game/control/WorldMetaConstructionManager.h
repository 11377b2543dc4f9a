#pragma once

#include <deque>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/serialization/Declaration.h"
#include "game/construction/ConstructionTileLocation.h"
#include "game/construction/ScriptableBlueprint.h"

namespace game {

/// The link between the two modes: every blueprint of the game, the ones the player owns (stored as
/// positions in that list under "OwnedBPNew"), the construction-mode flag, and the queue that shows,
/// one at a time, the buildings finished while the player was elsewhere. One per scene that needs it.
class WorldMetaConstructionManager : public engine::Singleton<WorldMetaConstructionManager> {
public:
    /// The construction-mode flag changed.
    engine::Event<bool> OnActiveStatusChanged;
    /// Number of owned blueprints after a change.
    engine::Event<int> OnBlueprintsChanged;
    /// Editor-set: every blueprint of the game; a blueprint's position is its stored id, so the order
    /// must never change between versions of the content.
    std::vector<engine::Ref<ScriptableBlueprint>> AllBlueprints;
    /// Owned blueprints, in load order and then in order of acquisition.
    std::vector<engine::Ref<ScriptableBlueprint>> AllOwnedBlueprints;
    /// The construction-mode flag.
    bool IsActive = false;

    /// Owns the blueprint (saved) unless it is owned already.
    void AddBlueprint(ScriptableBlueprint* blueprint);
    /// Gives up the first entry of the blueprint (saved).
    void RemoveBlueprint(ScriptableBlueprint* blueprint);
    /// Reads the stored owned list; unreadable or out-of-range entries are skipped.
    void LoadBlueprints();
    /// Stores the owned list and flushes the store.
    void SaveBlueprints();
    /// The first position of the blueprint in AllBlueprints; 0 when it is not there.
    int GetIndexForBlueprint(const ScriptableBlueprint* blueprint) const;
    /// Sets the construction-mode flag and raises OnActiveStatusChanged.
    void SetActiveStatus(bool status);
    /// Queues a finished building for display; the display starts unless one is under way.
    void EnqueueBuildingDisplay(ConstructionTileLocation* tile);
    /// Forbids the display while the owner is registered (once per owner).
    void AddCameraAnimationBlocker(const void* owner);
    /// Lifts the owner's ban.
    void RemoveCameraAnimationBlocker(const void* owner);

    void Awake() override;

    static void Declare(engine::Declaration<WorldMetaConstructionManager>& d) {
        d.Field("AllBlueprints", &WorldMetaConstructionManager::AllBlueprints);
    }

private:
    engine::Routine DisplayQueuedBuildings();
    int FindIndex(const ScriptableBlueprint* blueprint) const;

    std::vector<const void*> camBlockers;
    std::deque<engine::Ref<ConstructionTileLocation>> constructableBuildingCompletedQueue;
    bool isDisplaying = false;
};

} // namespace game
