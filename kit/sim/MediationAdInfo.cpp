/*
 * Maps a load state to its fixed text; a value outside the enum reads as "AdLoadNotAttempted".
 */
#include "kit/sim/MediationAdInfo.h"

namespace sim {

const char* AdLoadStateName(AdLoadState state) {
    switch (state) {
    case AdLoadState::AdLoadNotAttempted:
        return "AdLoadNotAttempted";
    case AdLoadState::AdLoaded:
        return "AdLoaded";
    case AdLoadState::FailedToLoad:
        return "FailedToLoad";
    }
    return "AdLoadNotAttempted";
}

} // namespace sim
