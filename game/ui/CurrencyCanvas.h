#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleSystem.h"
#include "game/control/GameManager.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/ui/UICanvasElement.h"

namespace game {

/// The currency bar at the top of the screen: counters for cash, wrenches (main game only), gems and
/// tickets, and the one place where rewards become visible. Payouts fly coins, gems or tickets from a
/// screen point to the counters; cash announced with crediting is credited coin by coin as they land,
/// and whatever is still in flight when the bar goes away or the game pauses or quits is credited then.
/// Never opened through the registry: it follows the game state itself.
class CurrencyCanvas : public UICanvasElement {
public:
    /// Cash per coin of a payout.
    static constexpr float kCashPerCoin = 25.0f;
    /// Most coins of one burst, and of one coin sequence.
    static constexpr int kMaxBurstCoins = 25;
    static constexpr int kMaxSequenceCoins = 30;
    /// Game seconds between the coins of a sequence.
    static constexpr float kSequenceInterval = 0.01f;
    /// Gems or tickets shown per unit paid.
    static constexpr float kParticlesPerUnit = 0.5f;
    /// Most gem or ticket particles of one burst.
    static constexpr int kMaxBurstParticles = 25;
    /// Game seconds the gem counter stays open after a gem pickup.
    static constexpr float kGemHoldSeconds = 2.0f;

    /// Scene data: the three payout effects; the cash effect reports each coin's landing.
    engine::Ref<engine::UIParticleSystem> CashPayoutParticle;
    engine::Ref<engine::UIParticleSystem> GemPayoutParticle;
    engine::Ref<engine::UIParticleSystem> TicketPayoutParticle;
    /// Scene data: the counter labels.
    engine::Ref<engine::Text> cashText;
    engine::Ref<engine::Text> wrenchText;
    engine::Ref<engine::Text> gemText;
    engine::Ref<engine::Text> ticketText;
    /// Scene data: the bar's animator (bools "Active", "CashHigh", "Wrench Active", "GemActive").
    engine::Ref<engine::Animator> anim;
    /// Scene data: the wrench counter's animator (trigger "Increment").
    engine::Ref<engine::Animator> wrenchAnim;
    /// Scene data: played when the wrench count rises.
    engine::Ref<engine::UIParticleSystem> wrenchIncrement;
    /// Scene data: the bar's transparency.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    /// Scene data: the gem and ticket counter groups.
    engine::Ref<engine::GameObject> gemParentObject;
    engine::Ref<engine::GameObject> ticketParentObject;
    /// Scene data: the not-enough-gems hand and what it points at.
    engine::Ref<engine::Template> noGemsPrefab;
    engine::Ref<engine::RectTransform> gemPointerTarget;
    /// Scene data: the notice shown when the tickets have run out.
    engine::Ref<engine::GameObject> ticketRanOutPrompt;

    /// The centre of the screen, in screen pixels.
    static engine::Vector2 ScreenCenter();

    /// Coin burst from a screen point; with doIncrement the amount is credited as the coins land.
    void BurstCash(float totalPayout, engine::Vector2 position, bool doIncrement,
                   const std::string& currencyString);
    /// Coins one after another from a screen point, credited as they land.
    void SpawnCash(float totalPayout, engine::Vector2 position, const std::string& currencyString);
    /// Credits one gem at once, flies one gem and keeps the gem counter open for 2 s.
    void SpawnGem(engine::Vector2 position, const std::string& currencyString);
    /// Credits any currency at once and plays its effect.
    void BurstScriptableCurrency(ScriptableCurrency* currency, float value, engine::Vector2 position,
                                 const std::string& locationID);
    /// Gem or ticket effect only; the caller credits.
    void BurstGems(float totalPayout, engine::Vector2 position);
    void BurstTickets(float totalPayout, engine::Vector2 position);
    /// Cash announced by coins and not yet credited.
    float RemainingPaydown() const { return remainingPaydown; }
    /// Cash the bar has credited from its payouts since it was made (rewards, bonuses, purchases).
    float PaidDown() const { return paidDown; }

    /// Switches the bar's object on.
    void Activate() override { SwitchOn(); }
    /// Closes the bar ("Active" false).
    void Deactivate() override;
    /// Opens the bar with the cash counter high (outside play).
    void ActivateCash();
    /// Sets "CashHigh".
    void SetCashAnimationPosition(bool high);
    /// While any owner is registered the bar is faded out.
    void AddHider(const void* owner);
    void RemoveHider(const void* owner);
    /// While any owner is registered the wrench counter is hidden.
    void AddWrenchHider(const void* owner);
    void RemoveWrenchHider(const void* owner);
    /// While any owner is registered the gem counter stays open.
    void AddHoldGemActiveBlocker(const void* owner);
    void RemoveHoldGemActiveBlocker(const void* owner);
    /// Fires the wrench counter's "Increment".
    void OnWrenchIncrement();
    /// Shows the tickets-ran-out notice once when it is due; true when shown.
    bool TryTriggerTicketWarning();
    /// Opens the shop at its gem section.
    void OnGemsButtonPressed();
    /// Opens the shop at its ticket section.
    void OnTicketButtonPressed();
    /// Shows the not-enough-gems hand at a screen point, pointing at the gem counter.
    void ActivateNoGems(engine::Vector2 position);

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    static void Declare(engine::Declaration<CurrencyCanvas>& d);

private:
    void Follow(ScriptableCurrency* currency, void (CurrencyCanvas::*refresh)(float));
    void RefreshCash(float value) { Label(cashText.Get(), value); }
    void RefreshGems(float value) { Label(gemText.Get(), value); }
    void RefreshTickets(float value) { Label(ticketText.Get(), value); }
    void RefreshWrenches(float value);
    static void Label(engine::Text* text, float value);
    void SetBool(const char* name, bool value);
    void GameStateChanged(GameManager::GameState state);
    void PayDownOutstanding();
    /// Credits whatever is still in flight at once and writes the cash out.
    void CreditOutstanding();
    engine::Routine CashSequence(int coins, engine::Vector2 position);
    engine::Routine HoldGems();

    engine::Ref<ScriptableCurrency> wrenches;
    engine::Ref<ScriptableCurrency> cash;
    engine::Ref<ScriptableCurrency> gems;
    engine::Ref<ScriptableCurrency> tickets;
    std::vector<std::pair<engine::Ref<ScriptableCurrency>, engine::EventHandle>> currencyHandles;
    std::vector<const void*> allHiders;
    std::vector<const void*> wrenchHiders;
    std::vector<const void*> keepGemDisplayActiveObjects;
    float remainingPaydown = 0.0f;
    float paidDown = 0.0f;
    std::string analyticsCurrencyString;
    float lastWrenchValue = std::numeric_limits<float>::infinity();
    engine::RoutineHandle delayCloseGemsRoutine;
};

} // namespace game
