#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEventDispatch.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Kinds of animator parameters.
enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// A named parameter with its starting value.
struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

/// How a transition condition compares a parameter.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// One test of a transition: a parameter against a threshold.
struct AnimatorCondition {
    int parameter = 0; ///< index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

/// A move from one state to another once every condition holds (and the exit time has come).
struct AnimatorTransition {
    int to = 0; ///< state index in the layer
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime; ///< normalised time the state must reach first
};

/// A state with its clip: length, looping, speed, root movement and events.
struct AnimatorState {
    std::string name;
    int hash = 0;
    float length = 1.0f; ///< clip seconds
    bool loop = false;
    float speed = 1.0f;
    Vector3 rootMotion;                 ///< clip movement per second in the object's own axes
    std::vector<AnimationEvent> events; ///< sorted by time
    std::vector<AnimatorTransition> transitions;
};

/// A state machine of its own; layer 0 moves the root.
struct AnimatorLayer {
    std::string name;
    int defaultState = -1; ///< -1 when the layer has no states
    std::vector<AnimatorState> states;
};

/// An animator controller asset: parameters and layers of states. Read from JSON (docs/animation.md).
class AnimatorController {
public:
    /// Reads a controller from JSON text; broken parts are logged and skipped, unreadable text gives null.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view text, std::string name);
    /// Reads a controller file; a missing or unreadable file is logged and gives null.
    static std::shared_ptr<const AnimatorController> Load(const std::filesystem::path& path);

    /// The asset's name.
    const std::string& Name() const { return name_; }
    /// Parameters in declaration order.
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    /// Layers in declaration order.
    const std::vector<AnimatorLayer>& Layers() const { return layers_; }
    /// Index of a parameter by hash, or -1.
    int FindParameter(int hash) const;
    /// Index of a state in a layer by hash, or -1.
    int FindState(int layer, int hash) const;

private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
};

/// The id of a parameter or state name, as used by the animator's hash overloads.
int AnimatorStringToHash(std::string_view name);

} // namespace engine
