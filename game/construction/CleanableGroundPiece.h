#pragma once

#include "engine/core/Event.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/CollectablePiece.h"
#include "game/gameplay/interfaces/ITutorialReceiver.h"

namespace game {

/// A piece of trash on a zone being cleaned: sucked up by the vacuum truck and ground into cash.
class CleanableGroundPiece : public CollectablePiece, public ITutorialReceiver {
public:
    /// Raised when the piece is sucked up; the zone that spawned it counts it.
    engine::Event<CleanableGroundPiece*> OnCompleted;
    /// Editor-set: height of tutorial texts above the piece.
    float yOffsetUsed = 0.0f;

    /// Takes the piece's arrow off the queue and reports the piece as done.
    void CompleteTutorial();

    engine::Transform* TargtetTransform() override { return &GetTransform(); }
    float YOffsetUsed() const override { return yOffsetUsed; }

    void Start() override;

    static void Declare(engine::Declaration<CleanableGroundPiece>& d) {
        d.Inherit<CollectablePiece>();
        d.Field("YOffsetUsed", &CleanableGroundPiece::yOffsetUsed);
    }

private:
};

} // namespace game
