#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/control/ScriptableIAP.h"

namespace game {

/// The grant reports a screen follows, on behalf of its owner, so it can stop following them all at
/// once. The handlers are owned: a destroyed owner is never called.
class IAPFollower {
public:
    /// Follows an offer's reports (a null offer is skipped).
    void Follow(const engine::Object* owner, ScriptableIAP* iap,
                std::function<void(ScriptableIAP*, bool)> handler) {
        if (iap != nullptr) {
            handles.emplace_back(iap, iap->OnUnlockStatusChanged.Add(owner, std::move(handler)));
        }
    }
    /// Stops following every offer.
    void StopAll() {
        for (auto& [iap, handle] : handles) {
            if (ScriptableIAP* offer = iap.Get()) {
                offer->OnUnlockStatusChanged.Remove(handle);
            }
        }
        handles.clear();
    }

private:
    std::vector<std::pair<engine::Ref<ScriptableIAP>, engine::EventHandle>> handles;
};

} // namespace game
