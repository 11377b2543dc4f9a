#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class dtPathCorridor;

namespace engine {

/// How far a path reaches.
enum class NavMeshPathStatus {
    PathComplete, ///< to the destination
    PathPartial,  ///< to the reachable point nearest the destination
    PathInvalid,  ///< nowhere
};

/// Walks its object over the navigation mesh towards a destination, in Update: speeds up and brakes
/// with its acceleration, turns with its angular speed, and stops within its stopping distance. With
/// position updating off it only simulates its next position, which the owner may move by hand.
class NavMeshAgent final : public Behaviour {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    /// Top speed in units per second (3.5 by default).
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    /// Units per second squared (8 by default).
    float Acceleration() const { return acceleration_; }
    void SetAcceleration(float acceleration) { acceleration_ = acceleration; }
    /// Degrees per second (120 by default).
    float AngularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degrees) { angularSpeed_ = degrees; }
    /// The agent stops this close to its destination (0 by default).
    float StoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance) { stoppingDistance_ = distance; }
    /// Whether the agent moves its transform (true by default).
    bool UpdatePosition() const { return updatePosition_; }
    void SetUpdatePosition(bool update) { updatePosition_ = update; }
    /// Whether the agent turns its transform towards where it walks (true by default).
    bool UpdateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool update) { updateRotation_ = update; }
    /// A stopped agent keeps its path but does not walk it.
    bool IsStopped() const { return stopped_; }
    void SetIsStopped(bool stopped) { stopped_ = stopped; }

    /// Plans a path to the mesh point nearest the target; false when there is none.
    bool SetDestination(Vector3 target);
    /// Where the current path leads.
    Vector3 Destination() const { return destination_; }
    /// True while the agent has a path.
    bool HasPath() const { return hasPath_; }
    /// How far the current path reaches.
    NavMeshPathStatus PathStatus() const { return status_; }
    /// Distance left along the path (0 without one).
    float RemainingDistance() const;
    /// Drops the path.
    void ResetPath();
    /// The agent's simulated position on the mesh.
    Vector3 NextPosition() const { return next_; }
    /// Moves the simulated position along the mesh towards a point.
    void SetNextPosition(Vector3 position);
    /// Moves the agent to the mesh point nearest a position, dropping its path; false when none is near.
    bool Warp(Vector3 position);
    /// Current velocity.
    Vector3 Velocity() const { return velocity_; }
    /// True once the agent has found its place on the mesh.
    bool IsOnNavMesh() const;

    void OnEnable() override;
    void Update() override;

private:
    bool Place();
    std::uint32_t NearestPoly(Vector3 position, Vector3& nearest) const;
    int Corners(float* corners, unsigned char* flags, int max) const;

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;
    bool updatePosition_ = true;
    bool updateRotation_ = true;
    bool stopped_ = false;
    bool hasPath_ = false;
    bool warnedOffMesh_ = false;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    Vector3 destination_;
    Vector3 next_;
    Vector3 velocity_;
    std::unique_ptr<dtPathCorridor> corridor_;
    std::uint64_t generation_ = ~0ull; // mesh generation the corridor belongs to
};

} // namespace engine
