/*
 * Turns controller JSON into the parameters, layers, states and transitions that Animator plays.
 * Load reads the file and passes its text to Parse, which replaces names by hashes and indices, so
 * playback compares integers instead of strings. Parse reads parameters before layers, and a
 * layer's states before its transitions, because the later parts refer to the earlier ones by
 * index. Broken JSON gives null, while an entry that is well formed but inconsistent is logged and
 * left out.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"

namespace engine {

namespace {

using nlohmann::json;

/// Controllers nest a few levels of states and conditions.
constexpr int kMaxControllerDepth = 64;

// Matches exact lower-case text; anything else gives nullopt, and Parse then skips the parameter.
std::optional<AnimatorParameterType> ParameterType(const std::string& text) {
    if (text == "float") {
        return AnimatorParameterType::Float;
    }
    if (text == "int") {
        return AnimatorParameterType::Int;
    }
    if (text == "bool") {
        return AnimatorParameterType::Bool;
    }
    if (text == "trigger") {
        return AnimatorParameterType::Trigger;
    }
    return std::nullopt;
}

std::optional<AnimatorConditionMode> ConditionMode(const std::string& text) {
    static const std::pair<const char*, AnimatorConditionMode> modes[] = {
        {"if", AnimatorConditionMode::If},           {"ifNot", AnimatorConditionMode::IfNot},
        {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
        {"equals", AnimatorConditionMode::Equals},   {"notEqual", AnimatorConditionMode::NotEqual},
    };
    for (const auto& [name, mode] : modes) {
        if (text == name) {
            return mode;
        }
    }
    return std::nullopt;
}

Vector3 ReadVector(const json& value) {
    // A missing or wrongly sized vector counts as zero. Three elements that are not numbers throw
    // instead, which ends the whole Parse.
    if (!value.is_array() || value.size() != 3) {
        return Vector3::Zero();
    }
    return Vector3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
}

} // namespace

int AnimatorStringToHash(std::string_view name) {
    // FNV-1a: stable across runs and builds, so hashes may be kept in data.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The cast keeps bytes above 127 from being sign-extended into the upper bits, which would
        // make the hash depend on whether char is signed.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // Half of the unsigned range turns negative here, so a negative id is valid and must not be
    // taken for "not found".
    return static_cast<int>(hash);
}

// The index also serves as the position in an Animator's values. Parse calls this while the list
// is still growing, to find duplicates and to resolve conditions.
int AnimatorController::FindParameter(int hash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].hash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindState(int layer, int hash) const {
    // Callers may pass any layer number; Animator::Play relies on getting -1 back for one out of
    // range.
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        return -1;
    }
    const std::vector<AnimatorState>& states = layers_[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].hash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text, std::string name) {
    auto controller = std::make_shared<AnimatorController>();
    // The name is set first because the log messages below read it through asset.
    controller->name_ = std::move(name);
    const std::string& asset = controller->name_;
    // Reading copies values, which recurses once per level of nesting.
    if (const std::string problem = JsonNestingProblem(text, kMaxControllerDepth, kAnyNumberOfMembers);
        !problem.empty()) {
        Log::Format(LogLevel::Error, "Animator controller '{}' cannot be read: it {}", asset, problem);
        return nullptr;
    }
    try {
        const json root = json::parse(text);
        // Parameters come first: the conditions further down are stored as indices into this
        // finished list.
        for (const json& item : root.value("parameters", json::array())) {
            AnimatorParameter parameter;
            parameter.name = item.at("name").get<std::string>();
            parameter.hash = AnimatorStringToHash(parameter.name);
            // A missing type reads as empty text and is rejected like an unknown one.
            const std::optional<AnimatorParameterType> type = ParameterType(item.value("type", ""));
            if (!type) {
                Log::Format(LogLevel::Error, "Animator controller '{}': parameter '{}' has an unknown type",
                            asset, parameter.name);
                continue;
            }
            // Compares hashes, so two different names with the same hash also count as a
            // duplicate. The first declaration stays.
            if (controller->FindParameter(parameter.hash) >= 0) {
                Log::Format(LogLevel::Error, "Animator controller '{}': parameter '{}' is declared twice",
                            asset, parameter.name);
                continue;
            }
            parameter.type = *type;
            if (item.contains("default")) {
                const json& value = item["default"];
                // Fills the default for each type, and SetController picks the one that fits. A
                // default of 2.7 gives float 2.7, int 2 and bool false; a value of the wrong JSON
                // kind falls back to false or 0.
                parameter.defaultBool = value.is_boolean() ? value.get<bool>() : false;
                parameter.defaultFloat = value.is_number() ? value.get<float>() : 0.0f;
                parameter.defaultInt = value.is_number() ? value.get<int>() : 0;
            }
            controller->parameters_.push_back(std::move(parameter));
        }
        for (const json& item : root.value("layers", json::array())) {
            AnimatorLayer layer;
            // An unnamed layer is numbered by its position, starting with "Layer 0".
            layer.name = item.value("name", "Layer " + std::to_string(controller->layers_.size()));
            for (const json& stateItem : item.value("states", json::array())) {
                AnimatorState state;
                state.name = stateItem.at("name").get<std::string>();
                state.hash = AnimatorStringToHash(state.name);
                // A negative length becomes 0, which Animator::Advance treats as one full pass per
                // update.
                state.length = std::max(0.0f, stateItem.value("length", 1.0f));
                state.loop = stateItem.value("loop", false);
                state.speed = stateItem.value("speed", 1.0f);
                state.rootMotion = ReadVector(stateItem.value("rootMotion", json()));
                for (const json& eventItem : stateItem.value("events", json::array())) {
                    AnimationEvent event;
                    event.time = eventItem.value("time", 0.0f);
                    // The function name is required: at() throws without it and the whole
                    // controller is rejected. The other event fields have defaults.
                    event.functionName = eventItem.at("function").get<std::string>();
                    event.stringParameter = eventItem.value("string", "");
                    event.floatParameter = eventItem.value("float", 0.0f);
                    event.intParameter = eventItem.value("int", 0);
                    state.events.push_back(std::move(event));
                }
                // Advance queues events in this order, and the stable sort keeps file order for
                // events at the same time.
                std::stable_sort(
                    state.events.begin(), state.events.end(),
                    [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
                // The first state of a name stays, and transitions that use the name lead to it.
                // The same name may appear in another layer.
                const bool duplicate =
                    std::any_of(layer.states.begin(), layer.states.end(),
                                [&](const AnimatorState& s) { return s.hash == state.hash; });
                if (duplicate) {
                    Log::Format(LogLevel::Error,
                                "Animator controller '{}': state '{}' is declared twice in layer '{}'", asset,
                                state.name, layer.name);
                    continue;
                }
                layer.states.push_back(std::move(state));
            }
            // Searches the local layer, since FindState sees only layers already added to the
            // controller.
            auto stateIndex = [&](const std::string& stateName) {
                const int hash = AnimatorStringToHash(stateName);
                for (std::size_t i = 0; i < layer.states.size(); ++i) {
                    if (layer.states[i].hash == hash) {
                        return static_cast<int>(i);
                    }
                }
                return -1;
            };
            // Runs after all states of the layer are stored, so a transition may name a state
            // declared later in the file, but not one of another layer.
            for (const json& transitionItem : item.value("transitions", json::array())) {
                const std::string from = transitionItem.at("from").get<std::string>();
                const std::string to = transitionItem.at("to").get<std::string>();
                const int fromIndex = stateIndex(from);
                AnimatorTransition transition;
                transition.to = stateIndex(to);
                if (fromIndex < 0 || transition.to < 0) {
                    Log::Format(
                        LogLevel::Error,
                        "Animator controller '{}': transition from '{}' to '{}' names an unknown state",
                        asset, from, to);
                    continue;
                }
                // Without this key exitTime stays unset and the conditions alone decide.
                if (transitionItem.contains("exitTime")) {
                    transition.exitTime = transitionItem["exitTime"].get<float>();
                }
                // One bad condition drops the whole transition. Leaving out just the condition
                // would let the transition fire more easily than the file says.
                bool valid = true;
                for (const json& conditionItem : transitionItem.value("conditions", json::array())) {
                    const std::string parameterName = conditionItem.at("parameter").get<std::string>();
                    AnimatorCondition condition;
                    condition.parameter = controller->FindParameter(AnimatorStringToHash(parameterName));
                    const std::optional<AnimatorConditionMode> mode =
                        ConditionMode(conditionItem.value("mode", "if"));
                    // Mode and threshold are optional: a condition with only a parameter tests
                    // that its flag is set. With mode "greater" and threshold 0.1, a value of 0.1
                    // does not hold yet.
                    condition.threshold = conditionItem.value("threshold", 0.0f);
                    if (condition.parameter < 0 || !mode) {
                        Log::Format(
                            LogLevel::Error,
                            "Animator controller '{}': transition from '{}' to '{}' has a condition on an "
                            "unknown parameter or mode",
                            asset, from, to);
                        valid = false;
                        break;
                    }
                    condition.mode = *mode;
                    transition.conditions.push_back(condition);
                }
                if (valid) {
                    // File order is kept and acts as priority, since Advance takes the first
                    // transition that holds.
                    layer.states[fromIndex].transitions.push_back(std::move(transition));
                }
            }
            // The first state is the default, or -1 for an empty layer. An unknown defaultState is
            // logged and leaves this choice in place.
            layer.defaultState = layer.states.empty() ? -1 : 0;
            if (item.contains("defaultState")) {
                const int index = stateIndex(item["defaultState"].get<std::string>());
                if (index < 0) {
                    Log::Format(LogLevel::Error,
                                "Animator controller '{}': default state of layer '{}' is unknown", asset,
                                layer.name);
                } else {
                    layer.defaultState = index;
                }
            }
            // Empty layers are added too, so layer numbers match the file.
            controller->layers_.push_back(std::move(layer));
        }
    } catch (const json::exception& e) {
        Log::Format(LogLevel::Error, "Animator controller '{}' cannot be read: {}", asset, e.what());
        // Whatever was read before the exception is discarded with the controller, so callers
        // never get half of one.
        return nullptr;
    }
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::filesystem::path& path) {
    const std::optional<std::string> text = ReadTextFile(path);
    if (!text) {
        Log::Format(LogLevel::Error, "Animator controller '{}' cannot be opened", path.string());
        return nullptr;
    }
    // The controller is named after the file without folder and extension: "ui/popup.json" becomes
    // "popup". Null from Parse is passed on.
    return Parse(*text, path.stem().string());
}

} // namespace engine
