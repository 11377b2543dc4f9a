/*
 * Shows the currency counters, flies payout particles and credits cash as its coins land. Start
 * subscribes the counters to their currencies, and OnDestroy removes those subscriptions.
 * BurstCash with crediting and SpawnCash add to remainingPaydown; a finished coin runs
 * PayDownOutstanding, which moves a share of it into the cash currency, and CreditOutstanding
 * moves the rest when the bar is disabled or the game pauses or quits. SpawnGem and
 * BurstScriptableCurrency credit first and animate afterwards. Three owner lists decide when the
 * bar or its wrench counter is hidden and when the gem counter is held open.
 */
#include "game/ui/CurrencyCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Instantiate.h"
#include "engine/services/Haptics.h"
#include "game/control/AudioManager.h"
#include "game/control/CurrencyManager.h"
#include "game/control/HapticManager.h"
#include "game/ui/IAPCanvasController.h"
#include "game/ui/NotEnoughGemsHand.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/UIKeys.h"
#include "game/utility/MoneyConverter.h"

namespace game {

namespace {

// Decimals of the counters' money text.
constexpr int kCounterDecimals = 2;
// The audio manager's tag of the coin payout sound.
constexpr const char* kCoinSoundTag = "SpawnCoins";

void QueueCoinSound() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->AddSoundToQueue(kCoinSoundTag);
    }
}

// Rounds up so that a small payout still shows a coin: 10 cash gives 1 coin and 60 cash (2.4)
// gives 3. A payout of 1000 would give 40 and is cut to the limit, 25 for a burst or 30 for a
// sequence.
int Coins(float totalPayout, int most) {
    return std::min(static_cast<int>(std::ceil(totalPayout / CurrencyCanvas::kCashPerCoin)), most);
}

// Count and position are set before Play so that the burst starts with both. Without an effect
// nothing is shown, and the caller's crediting is not affected.
void Emit(engine::UIParticleSystem* effect, int count, engine::Vector2 position) {
    if (effect == nullptr) {
        return;
    }
    effect->SetBurstCount(count);
    if (engine::RectTransform* rect = effect->GetComponent<engine::RectTransform>()) {
        rect->SetScreenPosition(position);
    }
    effect->Play();
}

// Owners are told apart by address alone and held once, so a single removal undoes repeated adds
// by the same owner.
void AddOwner(std::vector<const void*>& owners, const void* owner) {
    if (std::find(owners.begin(), owners.end(), owner) == owners.end()) {
        owners.push_back(owner);
    }
}

} // namespace

void CurrencyCanvas::Declare(engine::Declaration<CurrencyCanvas>& d) {
    d.Inherit<UICanvasElement>();
    d.Field("CashPayoutParticle", &CurrencyCanvas::CashPayoutParticle);
    d.Field("GemPayoutParticle", &CurrencyCanvas::GemPayoutParticle);
    d.Field("TicketPayoutParticle", &CurrencyCanvas::TicketPayoutParticle);
    d.Field("cashText", &CurrencyCanvas::cashText);
    d.Field("wrenchText", &CurrencyCanvas::wrenchText);
    d.Field("gemText", &CurrencyCanvas::gemText);
    d.Field("ticketText", &CurrencyCanvas::ticketText);
    d.Field("anim", &CurrencyCanvas::anim);
    d.Field("wrenchAnim", &CurrencyCanvas::wrenchAnim);
    d.Field("wrenchIncrement", &CurrencyCanvas::wrenchIncrement);
    d.Field("canvasGroup", &CurrencyCanvas::canvasGroup);
    d.Field("gemParentObject", &CurrencyCanvas::gemParentObject);
    d.Field("ticketParentObject", &CurrencyCanvas::ticketParentObject);
    d.Field("noGemsPrefab", &CurrencyCanvas::noGemsPrefab);
    d.Field("gemPointerTarget", &CurrencyCanvas::gemPointerTarget);
    d.Field("ticketRanOutPrompt", &CurrencyCanvas::ticketRanOutPrompt);
    d.Operation("ActivateCash", &CurrencyCanvas::ActivateCash);
    d.Operation("SetCashAnimationPosition", &CurrencyCanvas::SetCashAnimationPosition);
    d.Operation("OnWrenchIncrement", &CurrencyCanvas::OnWrenchIncrement);
    d.Operation("OnGemsButtonPressed", &CurrencyCanvas::OnGemsButtonPressed);
    d.Operation("OnTicketButtonPressed", &CurrencyCanvas::OnTicketButtonPressed);
}

engine::Vector2 CurrencyCanvas::ScreenCenter() {
    return {engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f};
}

void CurrencyCanvas::Start() {
    GameManager* game = GameManager::Instance();
    if (game != nullptr) {
        game->OnGameStateChanged.Add(this, [this](GameManager::GameState state) { GameStateChanged(state); });
    }
    const bool construction = game != nullptr && game->IsConstructionZone;
    if (CurrencyManager* currencies = CurrencyManager::Instance()) {
        cash = currencies->Cash;
        Follow(cash.Get(), &CurrencyCanvas::RefreshCash);
        if (!construction) {
            wrenches = currencies->Wrenches;
            Follow(wrenches.Get(), &CurrencyCanvas::RefreshWrenches);
        }
        gems = currencies->Gems;
        Follow(gems.Get(), &CurrencyCanvas::RefreshGems);
        tickets = currencies->Tickets;
        Follow(tickets.Get(), &CurrencyCanvas::RefreshTickets);
    } else {
        engine::Log::Error("CurrencyCanvas '" + Name() + "': no currency manager in the scene");
    }
    // Landing coins drive the crediting. Without this effect no coin lands, and announced cash
    // waits for CreditOutstanding.
    if (engine::UIParticleSystem* coins = CashPayoutParticle.Get()) {
        coins->OnParticleFinished().Add(this, [this] { PayDownOutstanding(); });
    }
    SetBool("CashHigh", true);
    // The first level of the main game keeps the bar to cash and wrenches.
    const bool showGemsAndTickets = GameManager::LevelOnCurrent() > 0 || construction;
    for (const engine::Ref<engine::GameObject>& group : {gemParentObject, ticketParentObject}) {
        if (group) {
            group->SetActive(showGemsAndTickets);
        }
    }
}

// Subscribes a counter and then refreshes it once by hand, so that it shows the current amount
// before the first change. A null currency is skipped and its label stays as the scene set it.
void CurrencyCanvas::Follow(ScriptableCurrency* currency, void (CurrencyCanvas::*refresh)(float)) {
    if (currency == nullptr) {
        return;
    }
    // The handle is stored with its currency because OnDestroy needs both to unsubscribe.
    currencyHandles.emplace_back(
        currency, currency->ValueChanged.Add([this, refresh](float value) { (this->*refresh)(value); }));
    (this->*refresh)(std::floor(currency->Value()));
}

// The subscribed callbacks capture this bar, so they must be removed before it goes, or a later
// change would call into a destroyed object.
void CurrencyCanvas::OnDestroy() {
    for (auto& [currency, handle] : currencyHandles) {
        if (ScriptableCurrency* followed = currency.Get()) {
            followed->ValueChanged.Remove(handle);
        }
    }
    currencyHandles.clear();
}

void CurrencyCanvas::Label(engine::Text* text, float value) {
    if (text != nullptr) {
        text->SetText(MoneyConverter::ReturnIdleMoneyString(value, kCounterDecimals, "", false));
    }
}

void CurrencyCanvas::RefreshWrenches(float value) {
    Label(wrenchText.Get(), value);
    // lastWrenchValue starts at infinity, so the first refresh never plays the effect. After a
    // first value of 5, a 6 plays it and a 4 does not.
    if (value > lastWrenchValue) {
        if (engine::UIParticleSystem* effect = wrenchIncrement.Get()) {
            effect->Play();
        }
    }
    lastWrenchValue = value;
    // While an owner hides the counter only the value is recorded; RemoveWrenchHider uses it later
    // to decide whether the counter returns.
    if (wrenchHiders.empty()) {
        SetBool("Wrench Active", value > 0.0f);
    }
}

void CurrencyCanvas::SetBool(const char* name, bool value) {
    if (engine::Animator* animator = anim.Get()) {
        animator->SetBool(name, value);
    }
}

// The bar is open in the InGame state only. A state change also puts the cash counter back to
// high, overriding an earlier SetCashAnimationPosition(false).
void CurrencyCanvas::GameStateChanged(GameManager::GameState state) {
    SetBool("Active", state == GameManager::GameState::InGame);
    SetBool("CashHigh", true);
}

// Changes the animator alone and does not switch the object off, so this call does not itself
// trigger the crediting in OnDisable.
void CurrencyCanvas::Deactivate() {
    SetBool("Active", false);
}

void CurrencyCanvas::ActivateCash() {
    SetBool("Active", true);
    SetBool("CashHigh", true);
}

void CurrencyCanvas::SetCashAnimationPosition(bool high) {
    SetBool("CashHigh", high);
}

void CurrencyCanvas::BurstCash(float totalPayout, engine::Vector2 position, bool doIncrement,
                               const std::string& currencyString) {
    analyticsCurrencyString = currencyString;
    QueueCoinSound();
    // Callers that have already credited the amount pass false; the coins then add nothing to the
    // outstanding cash.
    if (doIncrement) {
        remainingPaydown += totalPayout;
    }
    HapticManager::PlayHaptic(engine::HapticPreset::LightImpact);
    Emit(CashPayoutParticle.Get(), Coins(totalPayout, kMaxBurstCoins), position);
}

void CurrencyCanvas::SpawnCash(float totalPayout, engine::Vector2 position,
                               const std::string& currencyString) {
    analyticsCurrencyString = currencyString;
    QueueCoinSound();
    // The whole amount is outstanding before the first coin flies, so switching the bar off
    // halfway through the sequence still credits all of it.
    remainingPaydown += totalPayout;
    HapticManager::PlayHaptic(engine::HapticPreset::LightImpact);
    if (CashPayoutParticle) {
        CashPayoutParticle->SetBurstCount(1);
    }
    StartRoutine(CashSequence(Coins(totalPayout, kMaxSequenceCoins), position));
}

// Only shows the coins; crediting happens as they land. The parameters are taken by value because
// the routine runs on after SpawnCash has returned.
engine::Routine CurrencyCanvas::CashSequence(int coins, engine::Vector2 position) {
    for (int i = 0; i < coins; ++i) {
        Emit(CashPayoutParticle.Get(), 1, position);
        co_await engine::WaitForSeconds(kSequenceInterval);
    }
}

// Splits the outstanding cash evenly over the coins the effect still holds. With 100 outstanding
// and 4 held, this landing credits 25; with 3 held at the next, 75 / 3 is 25 again. When none is
// held the whole rest is taken, which avoids a division by zero and leaves no rounding remainder.
void CurrencyCanvas::PayDownOutstanding() {
    const int held = CashPayoutParticle ? CashPayoutParticle->ParticleCount() : 0;
    const float amount = held == 0 ? remainingPaydown : remainingPaydown / static_cast<float>(held);
    remainingPaydown -= amount;
    // Coins of a payout that was already credited (or shown without crediting) bring nothing.
    if (amount != 0.0f && cash) {
        // paidDown adds up what IncrementValue returns, not the amount asked for.
        paidDown += cash->IncrementValue(amount, analyticsCurrencyString, true);
    }
}

void CurrencyCanvas::CreditOutstanding() {
    if (remainingPaydown == 0.0f || !cash) {
        return;
    }
    // The outstanding amount is cleared before it is credited, so a pause followed by a disable
    // credits it once, and coins that land later find nothing to pay.
    const float amount = remainingPaydown;
    remainingPaydown = 0.0f;
    paidDown += cash->IncrementValue(amount, analyticsCurrencyString, true);
    // Written out at once because the game may not run again after a pause or quit.
    cash->Save();
}

void CurrencyCanvas::OnDisable() {
    CreditOutstanding();
}

void CurrencyCanvas::OnApplicationPause(bool paused) {
    // Only going into the pause matters; a paused mobile game can be ended without a quit call.
    if (paused) {
        CreditOutstanding();
    }
}

void CurrencyCanvas::OnApplicationQuit() {
    CreditOutstanding();
}

void CurrencyCanvas::SpawnGem(engine::Vector2 position, const std::string& currencyString) {
    if (gems) {
        gems->IncrementValue(1.0f, currencyString, true);
    }
    Emit(GemPayoutParticle.Get(), 1, position);
    // The bar itself is the owner that holds the gem counter open, registered once. A further gem
    // restarts the wait instead: gems at 0 s and 1.5 s keep the counter open until 3.5 s.
    if (delayCloseGemsRoutine) {
        StopRoutine(delayCloseGemsRoutine);
    } else {
        AddHoldGemActiveBlocker(this);
    }
    delayCloseGemsRoutine = StartRoutine(HoldGems());
}

engine::Routine CurrencyCanvas::HoldGems() {
    co_await engine::WaitForSeconds(kGemHoldSeconds);
    RemoveHoldGemActiveBlocker(this);
    // The cleared handle tells the next SpawnGem that it has to register the hold again.
    delayCloseGemsRoutine = {};
}

void CurrencyCanvas::BurstScriptableCurrency(ScriptableCurrency* currency, float value,
                                             engine::Vector2 position, const std::string& locationID) {
    if (currency == nullptr) {
        engine::Log::Error("CurrencyCanvas '" + Name() + "': a payout of " + std::to_string(value) +
                           " names no currency (" + locationID + ")");
        return;
    }
    // Credited here for every currency, so BurstCash below gets false; with true the coins would
    // credit the amount a second time. A currency that is not cash, tickets or gems is credited
    // without an effect.
    currency->IncrementValue(value, locationID, true);
    if (currency == cash.Get()) {
        BurstCash(value, position, false, locationID);
    } else if (currency == tickets.Get()) {
        BurstTickets(value, position);
    } else if (currency == gems.Get()) {
        BurstGems(value, position);
    }
}

// Half a particle per gem, rounded up: 1 gem shows 1, 5 gems (2.5) show 3, and 60 gems would show
// 30 but are cut to 25.
void CurrencyCanvas::BurstGems(float totalPayout, engine::Vector2 position) {
    HapticManager::PlayHaptic(engine::HapticPreset::LightImpact);
    Emit(GemPayoutParticle.Get(),
         std::min(static_cast<int>(std::ceil(totalPayout * kParticlesPerUnit)), kMaxBurstParticles),
         position);
}

// Counts like BurstGems, so 7 tickets (3.5) show 4 particles.
void CurrencyCanvas::BurstTickets(float totalPayout, engine::Vector2 position) {
    HapticManager::PlayHaptic(engine::HapticPreset::LightImpact);
    Emit(TicketPayoutParticle.Get(),
         std::min(static_cast<int>(std::ceil(totalPayout * kParticlesPerUnit)), kMaxBurstParticles),
         position);
}

// Hides through transparency and leaves the object enabled, so OnDisable does not run. Only the
// first owner changes the alpha; later ones just join the list.
void CurrencyCanvas::AddHider(const void* owner) {
    if (allHiders.empty() && canvasGroup) {
        canvasGroup->SetAlpha(0.0f);
    }
    AddOwner(allHiders, owner);
}

void CurrencyCanvas::RemoveHider(const void* owner) {
    std::erase(allHiders, owner);
    // With two owners registered, removing the first changes nothing and removing the second shows
    // the bar again.
    if (allHiders.empty() && canvasGroup) {
        canvasGroup->SetAlpha(1.0f);
    }
}

// Once the list has an owner, RefreshWrenches leaves the animator alone, so a rising count cannot
// bring the counter back early.
void CurrencyCanvas::AddWrenchHider(const void* owner) {
    if (wrenchHiders.empty()) {
        SetBool("Wrench Active", false);
    }
    AddOwner(wrenchHiders, owner);
}

void CurrencyCanvas::RemoveWrenchHider(const void* owner) {
    std::erase(wrenchHiders, owner);
    if (wrenchHiders.empty()) {
        // The last recorded count decides, so a count that fell to zero while hidden keeps the
        // counter away.
        SetBool("Wrench Active", lastWrenchValue > 0.0f);
    }
}

void CurrencyCanvas::AddHoldGemActiveBlocker(const void* owner) {
    if (std::find(keepGemDisplayActiveObjects.begin(), keepGemDisplayActiveObjects.end(), owner) !=
        keepGemDisplayActiveObjects.end()) {
        return;
    }
    keepGemDisplayActiveObjects.push_back(owner);
    SetBool("GemActive", true);
}

// The counter closes only with the last owner, so another holder can keep it open after the hold
// of SpawnGem ends.
void CurrencyCanvas::RemoveHoldGemActiveBlocker(const void* owner) {
    std::erase(keepGemDisplayActiveObjects, owner);
    if (keepGemDisplayActiveObjects.empty()) {
        SetBool("GemActive", false);
    }
}

void CurrencyCanvas::OnWrenchIncrement() {
    if (engine::Animator* animator = wrenchAnim.Get()) {
        animator->SetTrigger("Increment");
    }
}

// The stored flag is 1 while a notice is due, and an absent flag counts as 0. Resetting it here
// makes later calls return false until it is set to 1 again.
bool CurrencyCanvas::TryTriggerTicketWarning() {
    if (engine::Prefs::GetInt(UIKeys::TicketWarning, 0) != 1) {
        return false;
    }
    if (ticketRanOutPrompt) {
        ticketRanOutPrompt->SetActive(true);
    }
    engine::Prefs::SetInt(UIKeys::TicketWarning, 0);
    return true;
}

void CurrencyCanvas::ActivateNoGems(engine::Vector2 position) {
    if (!noGemsPrefab) {
        engine::Log::Error("CurrencyCanvas '" + Name() + "': no not-enough-gems hand to show");
        return;
    }
    // The copy becomes a child of the bar, so it shares the bar's place in the hierarchy.
    engine::GameObject* copy = engine::Instantiate(*noGemsPrefab, &GetGameObject().GetTransform());
    if (engine::RectTransform* rect = copy->GetComponent<engine::RectTransform>()) {
        rect->SetScreenPosition(position);
    }
    if (NotEnoughGemsHand* hand = copy->GetComponent<NotEnoughGemsHand>()) {
        // Without a pointer target the hand is given its own starting point as its goal.
        hand->Initialize(gemPointerTarget ? gemPointerTarget->ScreenPosition() : position);
    }
}

// The shop must be opened first, since the jump is made on the canvas that ActivateCanvas returns;
// if that is null nothing happens.
void CurrencyCanvas::OnGemsButtonPressed() {
    UICanvasManager* screens = UICanvasManager::Instance();
    if (IAPCanvasController* shop =
            screens != nullptr ? screens->ActivateCanvas<IAPCanvasController>() : nullptr) {
        shop->JumpToGems();
    }
}

// Follows the same order as OnGemsButtonPressed: open the shop, then jump if there is one.
void CurrencyCanvas::OnTicketButtonPressed() {
    UICanvasManager* screens = UICanvasManager::Instance();
    if (IAPCanvasController* shop =
            screens != nullptr ? screens->ActivateCanvas<IAPCanvasController>() : nullptr) {
        shop->JumpToTickets();
    }
}

} // namespace game
