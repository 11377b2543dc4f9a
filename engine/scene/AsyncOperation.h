#pragma once

#include <string>

#include "engine/core/Event.h"

namespace engine {

class SceneManager;

/// The progress of an asynchronous scene load or unload. A load climbs to 0.9 while its file is read
/// and, while scene activation is not allowed, holds there; activation then builds the scene and
/// completes it. It holds no pointer into the engine, so it may outlive the engine that made it.
class AsyncOperation {
public:
    /// Progress from 0 to 1; a held load stops at 0.9.
    float Progress() const { return progress_; }
    /// True once the operation has finished (also when it failed).
    bool IsDone() const { return done_; }
    /// True when the operation finished without building or unloading anything.
    bool Failed() const { return failed_; }
    /// Whether a load may activate its scene once read (true by default).
    bool AllowSceneActivation() const { return allowSceneActivation_; }
    /// Holds a load at 0.9 (false) or lets it activate (true).
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }
    /// The name of the scene loaded or unloaded.
    const std::string& SceneName() const { return sceneName_; }
    /// Raised once when the operation is done; check IsDone before subscribing late.
    Event<AsyncOperation&>& Completed() { return completed_; }

    /// An operation on the named scene; SceneManager makes these.
    explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

private:
    friend class SceneManager;
    void SetProgress(float progress) { progress_ = progress; }
    void Finish(bool failed);

    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    bool allowSceneActivation_ = true;
    Event<AsyncOperation&> completed_;
};

} // namespace engine
