/*
 * Fills the two requirement labels of a locked zone from the current unlock count and level. A
 * requirement of zero or less hides its label, though its text is still written.
 */
#include "game/construction/ZoneRequirementTexts.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/construction/ScriptableLockCondition.h"
#include "game/control/GameManager.h"

namespace game {

namespace {

int Mark(bool met) {
    return met ? 1 : 0;
}

void Write(engine::Text* label, bool shown, std::string text) {
    if (label == nullptr) {
        return;
    }
    label->SetText(std::move(text));
    label->GetGameObject().SetActive(shown);
}

} // namespace

void WriteZoneRequirementTexts(const ScriptableLockCondition& condition, engine::Text* unlockZoneText,
                               engine::Text* reachLevelText) {
    const int unlocked = ScriptableLockCondition::TotalTileSetUnlockNumber();
    const int required = condition.RequiredUnlockNumberCondition;
    // With 3 of 5 zones unlocked the label shows 3/5 and sprite 0; from 5 on the sprite is 1.
    Write(unlockZoneText, required > 0,
          fmt::format("Unlock Zones {0}/{1} <sprite={2}>", unlocked, required, Mark(unlocked >= required)));
    // A level condition of 4 reads "Reach Day 5" and is met from level index 4 on.
    const int level = condition.LevelOnCondition;
    // Days count from 1, level indices from 0.
    Write(reachLevelText, level > 0,
          fmt::format("Reach Day {0} <sprite={1}>", level + 1, Mark(GameManager::LevelOnCurrent() >= level)));
}

} // namespace game
