#pragma once

#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Declaration.h"

namespace engine {
class Animator;
class ParticleSystem;
} // namespace engine

namespace game {

class AudioSourceWrapper;
class CleanableGroundPiece;
class GrinderDropoff;

/// The vacuum truck of the construction scene: on while a zone is being cleaned, it sucks up every trash
/// piece its trigger touches and spits each into the next grinder in turn.
class VaccumTruckInteractionController : public engine::Behaviour {
public:
    /// Seconds of a piece's flight into the mouth, and its turn on the way in degrees.
    static constexpr float kSuckSeconds = 0.25f;
    static constexpr float kSuckTurn = 180.0f;

    /// Editor-set: the mouth the pieces fly into.
    engine::Ref<engine::Transform> collectionTransform;
    /// Editor-set: where a sucked piece is put down before it goes to a grinder.
    engine::Ref<engine::Transform> spitOutTransform;
    /// Editor-set: the grinders, used in turn.
    std::vector<engine::Ref<GrinderDropoff>> allDropoffs;
    /// Editor-set: the suction effect.
    engine::Ref<engine::ParticleSystem> system;
    /// Editor-set: played for every sucked piece.
    engine::Ref<AudioSourceWrapper> suckItemWrapper;
    /// Editor-set: bool "Active".
    engine::Ref<engine::Animator> vaccumAnim;

    /// Index of the next grinder (counts up without bound).
    int DropoffOn() const { return dropoffOn; }

    /// Switches the suction on or off.
    void SetVaccumStatus(bool on);
    /// Flies the piece into the mouth, then hands it to the next grinder.
    engine::Task<> CollectPiece(CleanableGroundPiece* piece);

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Declare(engine::Declaration<VaccumTruckInteractionController>& d);

private:
    int dropoffOn = 0;
    engine::EventHandle cleanUpHandle{};
    bool following = false;
};

} // namespace game
