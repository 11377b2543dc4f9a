#pragma once

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// The one-time starter pack offer. Stand-in until the offers are built: it counts the requests.
class SingleStarterPackFullScreenPopupController : public engine::Behaviour {
public:
    /// Shows the starter pack while its offer timer runs; the stand-in only counts the calls.
    void TryActivate() { ++tries; }
    /// Calls so far.
    int tries = 0;

    static void Declare(engine::Declaration<SingleStarterPackFullScreenPopupController>&) {}
};

} // namespace game
