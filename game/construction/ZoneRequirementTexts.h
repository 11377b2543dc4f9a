#pragma once

namespace engine {
class Text;
} // namespace engine

namespace game {

class ScriptableLockCondition;

/// Writes a condition's two requirement labels, each with its met (1) or unmet (0) sprite, and shows
/// only the labels of requirements the condition has. Labels may be missing.
void WriteZoneRequirementTexts(const ScriptableLockCondition& condition, engine::Text* unlockZoneText,
                               engine::Text* reachLevelText);

} // namespace game
