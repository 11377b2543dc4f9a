/*
 * Gives tests a component that turns the lifecycle callbacks it gets into text, so the call order
 * across several objects can be compared with one expected list.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace testing_support {

/// Writes every callback it receives as "id.Callback" into a shared list.
class Recorder : public engine::Behaviour {
public:
    Recorder(std::vector<std::string>* calls, std::string id) : calls_(calls), id_(std::move(id)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* callback) { calls_->push_back(id_ + "." + callback); }
    // Not owned, and may be shared between recorders. OnDestroy writes here too, so the list must
    // outlive the component.
    std::vector<std::string>* calls_;
    std::string id_;
};

} // namespace testing_support
