#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/ScriptableObject.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteAsset.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/TextSpriteAsset.h"
#include "game/control/ScriptablePowerup.h"

namespace game {

/// One currency (cash, wrenches, gems, tickets): its amount, stored under its key 0.5 s of game time
/// after the last change, and the two powerups that multiply what the player earns.
class ScriptableCurrency : public engine::ScriptableObject {
public:
    /// The largest amount a currency holds: the largest finite float.
    static constexpr float kMaxValue = 3.4028235e38f;
    /// Game time from the last change to the deferred write.
    static constexpr float kSaveDelay = 0.5f;

    /// Raised on every change with the new value rounded down.
    engine::Event<float> ValueChanged;
    /// Key of the value in the key-value store.
    std::string SaveString;
    /// The currency's name in analytics resource events.
    std::string DisplayName;
    /// Sprite set for labels that show the currency icon inline.
    std::shared_ptr<const engine::TextSpriteAsset> TextMeshSpriteAsset;
    /// The icon plain, with a white outline and with a black outline.
    std::shared_ptr<const engine::Sprite> SpritePlain;
    std::shared_ptr<const engine::Sprite> SpriteWhiteOutline;
    std::shared_ptr<const engine::Sprite> SpriteBlackOutline;
    /// The single money multiplier (x2); may be unset.
    engine::Ref<ScriptablePowerup> CurrencyMultiplierPowerup;
    /// The double money multiplier (+2); may be unset.
    engine::Ref<ScriptablePowerup> CurrencyMultiplierDoublePowerup;

    /// The current amount.
    float Value() const { return value; }
    /// Reads the stored value (0 when missing); raises nothing.
    void Initialize();
    /// The one credit and debit: a positive amount is multiplied, reported when fireEvent is set, added
    /// (capped at kMaxValue, no lower bound) and announced; answers the amount applied.
    float IncrementValue(float amount, const std::optional<std::string>& itemID, bool fireEvent);
    /// Adds the amount unchanged, reports nothing; answers the amount.
    float IncrementValue(float amount);
    /// Replaces the value (capped at kMaxValue), owes a deferred write and announces it.
    void SetValue(float newValue);
    /// 1, 2, 3 or 4 from the two multiplier powerups.
    float GetCurrentMultiplier() const;
    /// Announces the unchanged value so displays refresh; owes nothing.
    void FireEmptyEvent();
    /// Reports a resource event to the game's analytics.
    void FireResourceEvent(float amount, const std::string& itemID);
    /// Advances the deferred write by one frame of game time; CurrencyManager calls it.
    void Update();
    /// Writes the value at once; the deferred write stays as it is.
    void Save();

    static void Declare(engine::Declaration<ScriptableCurrency>& d);

private:
    float value = 0.0f;
    bool valueChanged = false;
    float saveCountdown = 0.0f;
};

} // namespace game
