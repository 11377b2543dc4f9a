#pragma once

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>

#include "engine/async/MainThreadQueue.h"
#include "kit/sim/SdkCallback.h"

namespace Tarvik::Sdk::MediationMax {

/// Connects an SDK callback so that its handler runs on the main thread with copies of the report, and
/// only while `alive` lives: the SDK's thread touches nothing but the queue. Answers the disconnection.
template <typename... Args, typename Handler>
std::function<void()> ConnectOnMainThread(sim::SdkCallback<Args...>& callback,
                                          std::shared_ptr<engine::MainThreadQueue> queue,
                                          std::weak_ptr<bool> alive, Handler handler) {
    const std::uint64_t id = callback.Add([alive, queue, handler](Args... args) {
        if (queue == nullptr) {
            return;
        }
        queue->Post([alive, handler, copies = std::make_tuple(std::decay_t<Args>(args)...)] {
            if (!alive.expired()) {
                std::apply(handler, copies);
            }
        });
    });
    return [&callback, id] {
        callback.Remove(id);
    };
}

} // namespace Tarvik::Sdk::MediationMax
