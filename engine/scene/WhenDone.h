#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/scene/AsyncOperation.h"

namespace engine {

/// A task that completes once the scene operation is done (at once when it already is), so loads and
/// unloads can be awaited: `co_await WhenDone(SceneManager::Current()->LoadSceneAsync(...))`.
Task<> WhenDone(const std::shared_ptr<AsyncOperation>& operation);

} // namespace engine
