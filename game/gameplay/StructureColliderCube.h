#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/interfaces/ILoadableItem.h"

namespace engine {
class Collider;
}

namespace game {

class DestructableStructureController;
class FallingBuildingPiece;

/// One hit volume of a structure. Against the player's power level it is a trigger that breaks at the
/// first touch, a solid block that wears down under the vehicle or breaks when rammed, or a locked
/// block that the vehicle bounces off and wears only slowly. A broken cube releases its chunks.
class StructureColliderCube : public engine::Behaviour, public ILoadableItem {
public:
    /// Least seconds between two cube haptics.
    static constexpr float hapticDelay = 0.2f;
    /// Layers: explosion and wrecking volumes, colliders cubes ignore.
    static constexpr int kExplosionLayer = 14;
    static constexpr int kIgnoredLayer = 22;

    /// Raised when the cube goes, by a break or by a save load.
    engine::Event<StructureColliderCube*> OnDestroyed;

    /// The cube's structure.
    engine::Ref<DestructableStructureController> ParentStructre;
    /// The cube has been broken or removed.
    bool IsDestroyed = false;
    /// Locked: the structure is above the player's level.
    bool IsHigherLevel = false;
    /// The structure's level equals the player's.
    bool IsEqualLevel = false;
    /// The chunks the cube holds.
    std::vector<engine::Ref<FallingBuildingPiece>> allBuildingPieces;
    /// The cube's own collider.
    engine::Ref<engine::Collider> col;

    /// Wear left, 0..1.
    float Health01() const { return health01_; }
    /// Wear rate factor of the current mode.
    float BurnDownTime() const { return burnDownTime_; }
    /// The save may wait for this item: cubes are claimed by the hundred.
    bool ForceInstantSave() const override { return false; }
    /// Number of chunks.
    int NumPieces() const { return static_cast<int>(allBuildingPieces.size()); }

    /// Takes the break tuning from the remote variable, clamped to 0..2.
    static void SetBreakRemoteConfig();
    /// The break tuning in use.
    static int BreakSpeedConfig() { return breakType; }
    /// Sets the tuning directly (tests, and the remote variable through SetBreakRemoteConfig).
    static void SetBreakSpeedConfig(int type);

    /// Sets trigger, solid or locked mode for the player's level.
    void SetLevelDelta(int playerLevel);
    /// Breaks the cube, slowing the vehicle when doSlow.
    void HitThis(bool doSlow);
    /// Breaks the cube and pushes its chunks away from the position.
    void Explode(engine::Vector3 position, float magnitude);
    /// Releases the chunks and removes the cube; once.
    void KillThis();
    /// The level save says the cube was broken before: its chunks go without falling.
    void OnLoadRemoveItem() override;
    /// Touch state: the chunks shake while it holds.
    void SetHitStatus(bool status);

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

    static void Declare(engine::Declaration<StructureColliderCube>& d);

    /// Back to the start of a process (tests).
    static void ResetProcessState();

private:
    float SlowdownFactor() const;
    float ExplosionMagnitude(const engine::Collider& other) const;
    void CalculateHaptic();
    engine::Routine HoldTouch();

    static inline int breakType = 0;
    static inline float lastHapticTime = -1.0f;

    float health01_ = 1.0f;
    float burnDownTime_ = 0.0f;
    float activeHitTimer_ = 0.0f;
    bool activeHitStatus_ = false;
};

} // namespace game
