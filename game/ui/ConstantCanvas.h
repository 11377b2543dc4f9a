#pragma once

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// The settings and break overlay. Stand-in until the overlay is built: the registry holds it and it
/// counts the break notices it is asked to show.
class ConstantCanvas : public engine::Behaviour {
public:
    /// Shows the "Break Time" notice before an interstitial; the stand-in only counts the calls.
    void TriggerDelayAD() { ++delayNotices; }
    /// Notices asked for so far.
    int delayNotices = 0;

    static void Declare(engine::Declaration<ConstantCanvas>&) {}
};

} // namespace game
