#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/serialization/Declaration.h"

namespace game {

class CollectablePiece;
class DynamiteBox;
class PlayerFadeController;
class RubblePile;
class StructureColliderCube;

/// The bomber model's thrower: picks the nearest breakable cube in reach and throws a dynamite stick
/// from its own pile at it along an arc. The level's dynamite boxes refill the pile; while it is empty
/// the bomb notice shows and the arrow points to the nearest box.
class BomberVehicleController : public engine::Behaviour {
public:
    /// Rate per second at which the stick reaches the hand (there in 0.15 s).
    static constexpr float kToHandRate = 6.6666665f;
    /// Fraction per second of the thrower's turns.
    static constexpr float kTurnRate = 8.0f;
    /// Candidates farther than this many detection radii are dropped.
    static constexpr float kDropDistanceFactor = 1.5f;
    /// The aim point is scattered by up to this along x and z.
    static constexpr float kAimScatter = 0.5f;
    /// Step along the ground and height of the throw arc.
    static constexpr float kArcStep = 0.2f;
    static constexpr float kArcHeight = 1.5f;
    /// Jump of a stick into the pile, seconds.
    static constexpr float kCollectJump = 0.5f;
    /// Arrow priority towards the nearest box while the pile is empty.
    static constexpr int kArrowPriority = 2;

    /// The ammunition.
    engine::Ref<RubblePile> dynamitePile;
    /// A stick template for the debug throw.
    engine::Ref<engine::Template> bombObject;
    /// The hand, where the arc starts.
    engine::Ref<engine::Transform> bombTransform;
    /// The thrower's animation, trigger "Throw".
    engine::Ref<engine::Animator> anim;

    /// Cubes that may be aimed at.
    const std::vector<engine::Ref<StructureColliderCube>>& Candidates() const { return structureColliders; }
    /// Cubes aimed at once, never again.
    const std::vector<engine::Ref<StructureColliderCube>>& AllThrownTargets() const {
        return allThrownTargets;
    }
    /// A throw runs.
    bool IsThrowing() const { return isThrowing; }
    /// The detection radius.
    float RadiCheck() const { return radiCheck; }
    /// The stick being thrown.
    engine::GameObject* CurrentBomb() const { return currentBomb.Get(); }
    /// The boxes that refill the pile.
    const std::vector<engine::Ref<DynamiteBox>>& AllBoxes() const { return allBoxes; }

    /// The dynamite pile has room.
    bool CanCollectAnotherPiece() const;
    /// Puts a stick into the dynamite pile, at once or with a 0.5 s jump.
    void CollectPiece(CollectablePiece* piece, bool instant);
    /// Starts a throw of the pile's top stick at a point; false while throwing or when empty.
    bool TryThrowBombFromPack(engine::Vector3 target);
    /// Animation event: launches the held stick along the arc.
    void ThrowBomb();
    /// Animation event: the throw is over.
    void OnThrowTaskCompleted();
    /// Throws a fresh debug stick at a point when no throw runs.
    void DebugThrowBomb(engine::Vector3 target);
    /// The arc from a point to the ground below another: steps of 0.2 on a sine arch of height 1.5.
    static std::vector<engine::Vector3> CreateThrow(engine::Vector3 startPosition,
                                                    engine::Vector3 endPosition);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Declare(engine::Declaration<BomberVehicleController>& d);

private:
    bool UnderPlayer() const;
    void TryAddCandidate(engine::GameObject& object);
    void PileValueChanged(int count);
    void SetArrowOnBoxes(bool emptyPile);
    engine::Routine ThrowRoutine();

    std::vector<engine::Ref<StructureColliderCube>> structureColliders;
    std::vector<engine::Ref<StructureColliderCube>> allThrownTargets;
    engine::Vector3 throwPosition;
    bool isThrowing = false;
    engine::Ref<engine::GameObject> currentBomb;
    float radiCheck = 0.0f;
    engine::Ref<PlayerFadeController> fadeController;
    std::vector<engine::Ref<DynamiteBox>> allBoxes;
    bool lastFullCheck = false;
    bool started = false;
    engine::EventHandle pileHandle = 0;
};

} // namespace game
