#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Where a layer's current state is.
struct AnimatorStateInfo {
    int shortNameHash = 0;
    float normalizedTime = 0.0f; ///< whole clip passes so far plus the fraction of the current one
    float length = 0.0f;         ///< clip seconds
    float speed = 1.0f;
    bool loop = false;
    /// True when the state has this name.
    bool IsName(std::string_view name) const { return shortNameHash == AnimatorStringToHash(name); }
};

/// Plays a controller's state machines on its object: parameters, transitions, animation events and
/// root motion. Runs after the frame's Update callbacks while enabled and active.
class Animator : public Behaviour {
public:
    /// The id of a parameter or state name.
    static int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    /// Plays a controller from the default states, parameters at their defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    /// The controller, or null.
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    /// Parameter writes are ignored while the object is inactive; unknown names are logged.
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    /// Sets a trigger; it stays set until a transition uses it or it is reset.
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    /// Parameter reads (false or 0 for unknown names).
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;

    /// The first layer of a controller, which holds its base state machine.
    static constexpr int kBaseLayer = 0;
    /// The normalised time of a state's end: played from there, a state shows its last frame.
    static constexpr float kStateEnd = 1.0f;

    /// Switches a layer (-1: the first layer holding the state) to a state at a normalised time.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f) {
        Play(StringToHash(stateName), layer, normalizedTime);
    }
    void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
    /// The current state of a layer (empty for an unknown layer).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// Number of layers of the controller.
    int LayerCount() const { return static_cast<int>(layers_.size()); }

    /// Whether root motion moves the object when no component handles OnAnimatorMove.
    bool ApplyRootMotion() const { return applyRootMotion_; }
    void SetApplyRootMotion(bool apply) { applyRootMotion_ = apply; }
    /// The root movement of the latest update, in world space.
    Vector3 DeltaPosition() const { return deltaPosition_; }

    /// Advances the state machines by seconds: time, events, transitions, root motion.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerState {
        int state = -1;
        float time = 0.0f;
        bool fresh = true; ///< just entered at the start: events at time 0 are still due
    };
    struct Value {
        float number = 0.0f; ///< float and int values
        bool flag = false;   ///< bool and trigger values
    };

    int Parameter(int id, AnimatorParameterType type) const;
    bool Writable() const;
    bool Holds(const AnimatorCondition& condition) const;
    void EnterState(LayerState& layer, int state, float normalizedTime);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<LayerState> layers_;
    std::vector<const AnimationEvent*> due_;
    Vector3 deltaPosition_;
    bool applyRootMotion_ = false;
};

} // namespace engine
