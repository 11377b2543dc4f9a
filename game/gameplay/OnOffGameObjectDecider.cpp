/*
 * Copies each tracked object's own active flag once per enable; pairs with an empty reference are
 * skipped.
 */
#include "game/gameplay/OnOffGameObjectDecider.h"

namespace game {

void OnOffGameObjectDecider::OnEnable() {
    for (const ObjectTracking& tracking : allObjectsToTrack) {
        if (tracking.objectToTrack && tracking.objectToEnable) {
            tracking.objectToEnable->SetActive(tracking.objectToTrack->ActiveSelf());
        }
    }
}

} // namespace game
