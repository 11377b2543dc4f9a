/*
 * Builds the tweens that move, jump, follow a path, rotate or scale a transform. Each public
 * function fixes world or parent space, and a helper makes the matching core, fills in its end
 * value and hands it to the manager. Nothing moves at that moment: a later update runs Startup
 * once, after any delay, to read the start pose, and then calls Apply with the eased progress at
 * every step. A tween therefore begins from wherever the transform is when the delay ends, not
 * from where it was when the tween was made.
 */
#include "engine/tween/TransformTweens.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// Tweens whose target is a transform, in world or parent space.
class TransformTween : public TweenCore {
protected:
    // The cast is unchecked. It relies on Make, which accepts only a Transform as the target of
    // these tweens.
    Transform* Target() const { return static_cast<Transform*>(target.Get()); }
    Vector3 ReadPosition() const { return local ? Target()->LocalPosition() : Target()->Position(); }
    void WritePosition(const Vector3& value) const {
        if (local) {
            Target()->SetLocalPosition(value);
        } else {
            Target()->SetPosition(value);
        }
    }

public:
    // Selects the space for reading the start as well as for writing each step, so the end value
    // must be given in that same space.
    bool local = false;
};

class MoveTween : public TransformTween {
public:
    float Startup() override {
        start_ = ReadPosition();
        // The distance matters only to a speed-based tween, where EnsureStarted divides it by the
        // duration: 10 units at a duration of 5 last 2 seconds.
        return Vector3::Distance(start_, end);
    }
    // Unclamped so that an overshooting ease shows: from 0 to 10, an eased value of 1.1 gives 11
    // before settling back.
    void Apply(float eased) override { WritePosition(Vector3::LerpUnclamped(start_, end, eased)); }

    Vector3 end;

private:
    Vector3 start_;
};

class JumpTween : public TransformTween {
public:
    float Startup() override {
        start_ = ReadPosition();
        // Measures the straight line only. The arcs add nothing to the time of a speed-based jump.
        return Vector3::Distance(start_, end);
    }
    void Apply(float eased) override {
        // One parabola per jump, each peaking at the jump power above the straight line.
        const float along = Mathf::Clamp01(eased) * static_cast<float>(jumps);
        // The whole part of `along` is the current jump and the fraction is the progress within
        // it. With 2 jumps, eased 0.25 gives along 0.5 and a height of power * 4 * 0.5 * 0.5 =
        // power, the peak; eased 0.5 gives along 1, fraction 0 and height 0, the landing between
        // the jumps.
        const float within = along - std::floor(along);
        // Once eased reaches 1 the clamp holds `along` at the jump count, so the height stays 0
        // and an overshooting ease slides past the end without starting another hop.
        const float height =
            along >= static_cast<float>(jumps) ? 0.0f : power * 4.0f * within * (1.0f - within);
        // The height is added in the space the position is written in, so a local jump rises along
        // the parent's up axis rather than the world's.
        WritePosition(Vector3::LerpUnclamped(start_, end, eased) + Vector3::Up() * height);
    }

    Vector3 end;
    float power = 0.0f;
    // Must be at least 1; Jump enforces this before the tween plays.
    int jumps = 1;

private:
    Vector3 start_;
};

class PathTween : public TransformTween {
public:
    float Startup() override {
        std::vector<Vector3> points;
        points.reserve(waypoints.size() + 1);
        // The current position becomes the first point, so the path starts at the transform
        // without a snap. Two waypoints therefore make a path of three points.
        points.push_back(ReadPosition());
        points.insert(points.end(), waypoints.begin(), waypoints.end());
        path_ = SampledCurve(points, type, resolution);
        // A speed-based path is timed by the length along the curve, not by the straight distance
        // to the last waypoint.
        return path_.Length();
    }
    void Apply(float eased) override { WritePosition(path_.PositionAt(eased)); }

    std::vector<Vector3> waypoints;
    CurveType type = CurveType::Linear;
    int resolution = 10;

private:
    SampledCurve path_;
};

class RotateTween : public TransformTween {
public:
    float Startup() override {
        start_ = local ? Target()->LocalRotation() : Target()->Rotation();
        // The angle stands in for a distance, so a speed-based rotation reads its duration as an
        // angle per second.
        return Quaternion::Angle(start_, end);
    }
    void Apply(float eased) override {
        const Quaternion value = Quaternion::SlerpUnclamped(start_, end, eased);
        if (local) {
            Target()->SetLocalRotation(value);
        } else {
            Target()->SetRotation(value);
        }
    }

    Quaternion end;

private:
    Quaternion start_;
};

// Works on the local scale whatever the `local` flag says.
class ScaleTween : public TransformTween {
public:
    float Startup() override {
        start_ = Target()->LocalScale();
        return Vector3::Distance(start_, end);
    }
    void Apply(float eased) override { Target()->SetLocalScale(Vector3::LerpUnclamped(start_, end, eased)); }

    Vector3 end;

private:
    Vector3 start_;
};

// Fills the fields that all transform tweens share. It is a template because callers need the
// concrete type to set the end value, and `local` does not exist on TweenCore.
template <typename T>
std::shared_ptr<T> Make(Transform& transform, float duration, bool local) {
    auto core = std::make_shared<T>();
    core->target = Ref<Object>(&transform);
    // Tells a target that was destroyed later from a tween that never had one; the reference alone
    // is null in both cases.
    core->hasTarget = true;
    core->duration = duration;
    core->local = local;
    return core;
}

// Without a manager the core is dropped and the caller gets an empty handle, on which the chained
// setters do nothing.
Tween Play(std::shared_ptr<TweenCore> core) {
    TweenManager* manager = TweenManager::Current();
    return manager != nullptr ? manager->Play(std::move(core)) : Tween();
}

Tween Move(Transform& transform, const Vector3& endValue, float duration, bool local) {
    auto core = Make<MoveTween>(transform, duration, local);
    // Set before Play, since after that the core is held only as a TweenCore, which has no end
    // value.
    core->end = endValue;
    return Play(std::move(core));
}

Tween Jump(Transform& transform, const Vector3& endValue, float jumpPower, int numJumps, float duration,
           bool local) {
    auto core = Make<JumpTween>(transform, duration, local);
    core->end = endValue;
    core->power = jumpPower;
    // Zero or negative counts become 1, so 0 and -3 both give a single arc.
    core->jumps = numJumps > 0 ? numJumps : 1;
    return Play(std::move(core));
}

Tween Path(Transform& transform, std::vector<Vector3> waypoints, float duration, CurveType type,
           int resolution, bool local) {
    auto core = Make<PathTween>(transform, duration, local);
    core->waypoints = std::move(waypoints);
    core->type = type;
    core->resolution = resolution;
    return Play(std::move(core));
}

Tween Rotate(Transform& transform, const Quaternion& endValue, float duration, bool local) {
    auto core = Make<RotateTween>(transform, duration, local);
    core->end = endValue;
    return Play(std::move(core));
}

} // namespace

Tween DOMove(Transform& transform, const Vector3& endValue, float duration) {
    return Move(transform, endValue, duration, false);
}

Tween DOLocalMove(Transform& transform, const Vector3& endValue, float duration) {
    return Move(transform, endValue, duration, true);
}

Tween DOJump(Transform& transform, const Vector3& endValue, float jumpPower, int numJumps, float duration) {
    return Jump(transform, endValue, jumpPower, numJumps, duration, false);
}

Tween DOLocalJump(Transform& transform, const Vector3& endValue, float jumpPower, int numJumps,
                  float duration) {
    return Jump(transform, endValue, jumpPower, numJumps, duration, true);
}

Tween DOPath(Transform& transform, std::vector<Vector3> waypoints, float duration, CurveType type,
             int resolution) {
    return Path(transform, std::move(waypoints), duration, type, resolution, false);
}

Tween DOLocalPath(Transform& transform, std::vector<Vector3> waypoints, float duration, CurveType type,
                  int resolution) {
    return Path(transform, std::move(waypoints), duration, type, resolution, true);
}

Tween DORotate(Transform& transform, const Vector3& endEulerAngles, float duration) {
    // The angles become one rotation before the tween starts, so whole turns are lost: from no
    // rotation, an end angle of 270 degrees turns 90 degrees the other way.
    return Rotate(transform, Quaternion::Euler(endEulerAngles), duration, false);
}

Tween DOLocalRotate(Transform& transform, const Vector3& endEulerAngles, float duration) {
    return Rotate(transform, Quaternion::Euler(endEulerAngles), duration, true);
}

Tween DORotateQuaternion(Transform& transform, const Quaternion& endValue, float duration) {
    return Rotate(transform, endValue, duration, false);
}

Tween DOLocalRotateQuaternion(Transform& transform, const Quaternion& endValue, float duration) {
    return Rotate(transform, endValue, duration, true);
}

Tween DOScale(Transform& transform, const Vector3& endValue, float duration) {
    // The flag has no influence here, because ScaleTween does not consult it.
    auto core = Make<ScaleTween>(transform, duration, true);
    core->end = endValue;
    return Play(std::move(core));
}

Tween DOScale(Transform& transform, float endValue, float duration) {
    return DOScale(transform, Vector3(endValue, endValue, endValue), duration);
}

} // namespace engine
