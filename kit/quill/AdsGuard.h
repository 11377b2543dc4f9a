#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/async/MainThreadQueue.h"
#include "engine/core/Log.h"
#include "kit/core/ExceptionText.h"

namespace TarvikGames {

/// Calls into an advertising back end or a listener; an exception is logged with what was being done
/// and answers false.
template <typename Call>
bool GuardAdsCall(const std::string& what, Call&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error(what + " failed: " + Tarvik::Sdk::Foundation::ExceptionText(error));
    } catch (...) {
        engine::Log::Error(what + " failed with an unknown exception");
    }
    return false;
}

/// Runs work on the main thread in the next frame while the owner lives; nothing without a queue.
template <typename Owner>
void PostWhileAlive(const std::shared_ptr<engine::MainThreadQueue>& queue, std::weak_ptr<Owner> owner,
                    std::function<void(Owner&)> work) {
    if (queue == nullptr) {
        return;
    }
    queue->Post([owner = std::move(owner), work = std::move(work)] {
        if (auto alive = owner.lock()) {
            work(*alive);
        }
    });
}

} // namespace TarvikGames
