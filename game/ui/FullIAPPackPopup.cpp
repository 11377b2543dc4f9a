/*
 * Decides whether a pack offer may appear, then shows it and holds the vehicle. TryActivate runs
 * both ownership tests before it changes anything; hiding the object leads to OnDisable, which
 * lifts the block that TryActivate placed.
 */
#include "game/ui/FullIAPPackPopup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/ui/UIAccess.h"

namespace game {

namespace {

// One owned offer is enough; a null group and null entries count as not owned.
bool AnyUnlocked(const ScriptableIAPGroup* group) {
    return group != nullptr && std::any_of(group->AllIAPs.begin(), group->AllIAPs.end(),
                                           [](const engine::Ref<ScriptableIAP>& offer) {
                                               return offer && offer->GetUnlockStatus();
                                           });
}

} // namespace

void FullIAPPackPopup::Declare(engine::Declaration<FullIAPPackPopup>& d) {
    d.Field("useIAPGroup", &FullIAPPackPopup::useIAPGroup);
    d.Field("scriptableIAP", &FullIAPPackPopup::scriptableIAP);
    d.Field("scriptableIAPGroup", &FullIAPPackPopup::scriptableIAPGroup);
    d.Field("anim", &FullIAPPackPopup::anim);
    d.Field("dontAllowIfAllTheseAreUnlocked", &FullIAPPackPopup::dontAllowIfAllTheseAreUnlocked);
    d.Operation("OnExitButtonPressed", &FullIAPPackPopup::OnExitButtonPressed);
}

void FullIAPPackPopup::Start() {
    if (scriptableIAP) {
        scriptableIAP->OnUnlockStatusChanged.Add(this, [this](ScriptableIAP*, bool) {
            if (anim) {
                anim->SetTrigger("Purchase");
            }
        });
    }
}

bool FullIAPPackPopup::TryActivate() {
    // The empty check matters because all_of is true for an empty list, which would refuse the
    // offer for good. With two groups listed, one owned group still lets the offer through; both
    // must hold an owned offer to refuse it.
    if (!dontAllowIfAllTheseAreUnlocked.empty() &&
        std::all_of(dontAllowIfAllTheseAreUnlocked.begin(), dontAllowIfAllTheseAreUnlocked.end(),
                    [](const engine::Ref<ScriptableIAPGroup>& group) { return AnyUnlocked(group.Get()); })) {
        return false;
    }
    if (useIAPGroup ? AnyUnlocked(scriptableIAPGroup.Get())
                    : (scriptableIAP && scriptableIAP->GetUnlockStatus())) {
        return false;
    }
    GetGameObject().SetActive(true);
    UIAccess::BlockPlayerMovement(this);
    return true;
}

void FullIAPPackPopup::OnExitButtonPressed() {
    GetGameObject().SetActive(false);
}

void FullIAPPackPopup::OnDisable() {
    // However the offer goes away (its exit, a grant that hides it, a scene change), the vehicle is free.
    UIAccess::UnblockPlayerMovement(this);
}

} // namespace game
