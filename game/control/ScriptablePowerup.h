#pragma once

#include <memory>
#include <string>

#include "engine/assets/ScriptableObject.h"
#include "engine/assets/Template.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteAsset.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// A temporary or permanent bonus whose active state lives in the key-value store: timed ones end
/// against the total play time, day ones at the end of the day, permanent ones never.
class ScriptablePowerup : public engine::ScriptableObject {
public:
    enum class PowerupType { Timer = 0, Day = 1, Forever = 2 };

    /// Raised on every change of the active state and by every Initialize.
    engine::Event<bool, ScriptablePowerup*> OnActiveStatusChanged;
    /// Suffix of the stored keys; unique per powerup.
    std::string DisplayID;
    /// Label text shown with the powerup.
    std::string ValueDisplay;
    /// Icon.
    std::shared_ptr<const engine::Sprite> DisplaySprite;
    /// Kind.
    PowerupType ThisType = PowerupType::Timer;
    /// The offer button the powerup offer screen instantiates; may be unset.
    engine::Ref<engine::Template> PowerupPrefab;
    /// The powerup is in force.
    bool Active = false;
    /// Timed powerups: the total play time (seconds) at which it ends.
    float EndTime = -1.0f;

    /// Reads the stored state, then raises OnActiveStatusChanged (also when nothing changed).
    void Initialize();
    /// Ends an active timed powerup whose end has passed; called each frame.
    void OnUpdate();
    /// Day powerups: forgets the stored flag (flushed); stays in force until the next Initialize.
    void OnDayEnd();
    /// Ends the powerup now, whatever its kind.
    void EndThisPowerup();
    /// Starts it; the duration counts for timed powerups only, which restart from now.
    void ActivateThisUpgrade(float totalTimeInSeconds);

    static void Declare(engine::Declaration<ScriptablePowerup>& d);

private:
    /// The stored key of this powerup's kind.
    std::string StoredKey() const;
};

} // namespace game
