/*
 * Drives the screen of a running build: worker count, gem prices, remaining time and the two
 * buttons that spend gems. The selected tile supplies the timer and the construction site;
 * SelectionChanged swaps the tile and AdoptSite swaps the site, each dropping its old subscription
 * first. Events and Update both feed the same refresh methods, which compare prices with the last
 * written ones. GemRefresh discards those remembered prices so that affordability is judged again.
 * The selection and gem subscriptions last from Start to OnDestroy, while those on tile and site
 * are also dropped on disable.
 */
#include "game/ui/canvas/ConstructionActiveCanvas.h"

#include <fmt/format.h>

#include "engine/ui/RectTransform.h"
#include "game/construction/ConstructionAnimationZone.h"
#include "game/construction/ConstructionTileLocation.h"
#include "game/construction/ConstructionWorldManager.h"
#include "game/control/CurrencyManager.h"
#include "game/control/IndividualTimer.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/ui/CurrencyCanvas.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/canvas/CanvasSwitches.h"

namespace game {

namespace {

// What a label reads while there is nothing to price or count.
constexpr const char* kNoTimerValue = "--";
// Forces the next price write.
constexpr int kUnwritten = -1;

} // namespace

void ConstructionActiveCanvas::Declare(engine::Declaration<ConstructionActiveCanvas>& d) {
    d.Inherit<TileCanvasElement>();
    d.Field("grayOutWorkerButtonParent", &ConstructionActiveCanvas::grayOutWorkerButtonParent);
    d.Field("grayOutFinishNowButtonParent", &ConstructionActiveCanvas::grayOutFinishNowButtonParent);
    d.Field("numberWorkerParent", &ConstructionActiveCanvas::numberWorkerParent);
    d.Field("maxWorkersParent", &ConstructionActiveCanvas::maxWorkersParent);
    d.Field("workerButtonImage", &ConstructionActiveCanvas::workerButtonImage);
    d.Field("costPerWorkerText", &ConstructionActiveCanvas::costPerWorkerText);
    d.Field("costFinishNowText", &ConstructionActiveCanvas::costFinishNowText);
    d.Field("numberWorkerText", &ConstructionActiveCanvas::numberWorkerText);
    d.Field("timerText", &ConstructionActiveCanvas::timerText);
    d.Field("tutorialHandAnimator", &ConstructionActiveCanvas::tutorialHandAnimator);
    d.Field("exitButton", &ConstructionActiveCanvas::exitButton);
    d.Operation("OnBuyWorkerButtonPressed", &ConstructionActiveCanvas::OnBuyWorkerButtonPressed);
    d.Operation("OnFinishNowButtonPressed", &ConstructionActiveCanvas::OnFinishNowButtonPressed);
}

void ConstructionActiveCanvas::Start() {
    if (!gems) {
        if (CurrencyManager* currencies = CurrencyManager::Instance()) {
            gems = currencies->Gems;
        }
    }
    if (gems) {
        gemsHandle = gems->ValueChanged.Add(this, [this](float) { GemRefresh(); });
    }
    GemRefresh();
    // From here on OnEnable may take up the selection itself; before that, the first connection is
    // left to Start.
    started = true;
    if (ConstructionWorldManager* manager = ConstructionWorldManager::Instance()) {
        selectionHandle = manager->OnSelectedTileLocationChanged.Add(
            this, [this](ConstructionTileLocation* tile) { SelectionChanged(tile); });
        SelectionChanged(manager->CurrentSelectedTileLocation());
    }
}

void ConstructionActiveCanvas::OnEnable() {
    if (!gems) {
        if (CurrencyManager* currencies = CurrencyManager::Instance()) {
            gems = currencies->Gems;
        }
    }
    // Forgets the written prices, so the labels are written anew after the screen was off.
    lastWorkerCost = kUnwritten;
    lastFinishNowCost = kUnwritten;
    GemRefresh();
    // Switching off let go of the tile; a build started on the tile already selected reopens this screen
    // without a new selection, so take the selection up again.
    ConstructionWorldManager* manager = ConstructionWorldManager::Instance();
    if (started && manager != nullptr) {
        SelectionChanged(manager->CurrentSelectedTileLocation());
    }
}

void ConstructionActiveCanvas::OnDisable() {
    // The tile reference itself stays; only the subscriptions on it and the site are released.
    Disconnect();
}

void ConstructionActiveCanvas::OnDestroy() {
    Disconnect();
    if (gems && gemsHandle != 0) {
        gems->ValueChanged.Remove(gemsHandle);
    }
    if (ConstructionWorldManager* manager = ConstructionWorldManager::Instance();
        manager && selectionHandle) {
        manager->OnSelectedTileLocationChanged.Remove(selectionHandle);
    }
}

void ConstructionActiveCanvas::SelectionChanged(ConstructionTileLocation* tile) {
    // Must run while tileLocation still names the old tile, as the zone handle can only be removed
    // from that tile's event.
    Disconnect();
    tileLocation = tile;
    if (tile != nullptr) {
        Connect();
    }
}

void ConstructionActiveCanvas::Connect() {
    // Needs a non-null tileLocation, which SelectionChanged checks. The site may still be null
    // here; the event then delivers it later.
    zoneChangedHandle = tileLocation->OnConstructionZoneChanged.Add(
        this, [this](ConstructionAnimationZone* site) { AdoptSite(site); });
    TimeRefresh();
    AdoptSite(tileLocation->CurrentConstructionZone());
}

void ConstructionActiveCanvas::Disconnect() {
    if (tileLocation && zoneChangedHandle != 0) {
        tileLocation->OnConstructionZoneChanged.Remove(zoneChangedHandle);
    }
    zoneChangedHandle = 0;
    // Releases the worker subscription and puts the worker controls into their look without a
    // site.
    AdoptSite(nullptr);
}

// Moves the worker subscription from the old site to the new one; null means no site. The tile's
// event can swap sites directly, without a Disconnect in between, so the old handle is removed
// here.
void ConstructionActiveCanvas::AdoptSite(ConstructionAnimationZone* site) {
    if (currentZone && workersHandle != 0) {
        currentZone->OnNumberWorkersChanged.Remove(workersHandle);
    }
    workersHandle = 0;
    currentZone = site;
    if (site == nullptr) {
        SetObjectActive(grayOutWorkerButtonParent, true);
        SetObjectActive(numberWorkerParent, false);
        SetImageEnabled(workerButtonImage, false);
        // The number has no effect: without a site, WorkerCountRefresh writes "--" and returns
        // before using it.
        WorkerCountRefresh(1);
        return;
    }
    GemRefresh();
    SetObjectActive(numberWorkerParent, true);
    workersHandle = site->OnNumberWorkersChanged.Add(this, [this](int count) { WorkerCountRefresh(count); });
    lastWorkerCost = kUnwritten;
    lastFinishNowCost = kUnwritten;
    WorkerPriceRefresh(site->NumberGemsForWorker());
    FinishNowPriceRefresh(site->NumberGemsForFinishNow());
    // Comes last for a reason: if the old site was full, its maximum cover is still on and has
    // held back the worker price. This call sets the cover for the new site and then refreshes the
    // prices again.
    WorkerCountRefresh(site->NumberWorkers());
}

void ConstructionActiveCanvas::Update() {
    if (currentZone) {
        // Prices and count are also read every frame, so a change that comes without an event
        // still reaches the screen.
        WorkerPriceRefresh(currentZone->NumberGemsForWorker());
        FinishNowPriceRefresh(currentZone->NumberGemsForFinishNow());
        WorkerCountRefresh(currentZone->NumberWorkers());
    }
    TimeRefresh();
}

void ConstructionActiveCanvas::GemRefresh() {
    if (tileLocation && currentZone) {
        // The price methods skip an unchanged price, yet they also decide the greying. If gems
        // fall from 50 to 30 at a price of 40, the button would stay usable without this reset.
        lastWorkerCost = kUnwritten;
        lastFinishNowCost = kUnwritten;
        WorkerPriceRefresh(currentZone->NumberGemsForWorker());
        FinishNowPriceRefresh(currentZone->NumberGemsForFinishNow());
        return;
    }
    SetWorkerButton(false);
    SetLabel(costPerWorkerText, kNoTimerValue);
    SetLabel(costFinishNowText, kNoTimerValue);
    lastWorkerCost = kUnwritten;
    lastFinishNowCost = kUnwritten;
}

void ConstructionActiveCanvas::WorkerPriceRefresh(int price) {
    // At the maximum the cover replaces the price, and returning here also keeps SetWorkerButton
    // from enabling the image again.
    if (price == lastWorkerCost || !tileLocation || IsObjectActive(maxWorkersParent)) {
        return;
    }
    if (IsTutorialShown()) {
        // Left unwritten, so the real price is written by the first refresh after the tutorial
        // hand is gone.
        lastWorkerCost = kUnwritten;
        SetLabel(costPerWorkerText, kNoTimerValue);
        SetWorkerButton(false);
        return;
    }
    SetLabel(costPerWorkerText, std::to_string(price));
    lastWorkerCost = price;
    // Exactly enough gems suffice: at a price of 40, 40 gems enable the button and 39 grey it.
    SetWorkerButton(GemValue() >= static_cast<float>(price));
}

void ConstructionActiveCanvas::FinishNowPriceRefresh(int price) {
    if (price == lastFinishNowCost || !tileLocation) {
        return;
    }
    SetLabel(costFinishNowText, std::to_string(price));
    lastFinishNowCost = price;
    // Unlike the worker button, this one is not held back by the tutorial; only the gems decide.
    SetObjectActive(grayOutFinishNowButtonParent, GemValue() < static_cast<float>(price));
}

void ConstructionActiveCanvas::WorkerCountRefresh(int count) {
    // Switched off first, since WorkerPriceRefresh does nothing while this cover is on.
    SetObjectActive(maxWorkersParent, false);
    if (!currentZone) {
        SetLabel(numberWorkerText, kNoTimerValue);
        return;
    }
    int total = currentZone->TotalNumberWorkers();
    SetLabel(numberWorkerText, fmt::format("{0}/{1}", count, total));
    // With 3 of 5 workers the cover stays off and the image is enabled; with 5 of 5 it is the
    // reverse.
    SetObjectActive(maxWorkersParent, count >= total);
    SetImageEnabled(workerButtonImage, count < total);
    // Must follow the cover: below the maximum it may still disable the button for lack of gems,
    // and at the maximum the cover makes it leave the button alone.
    GemRefresh();
}

void ConstructionActiveCanvas::TimeRefresh() {
    IndividualTimer* timer = tileLocation ? tileLocation->BuildTimer() : nullptr;
    // Without a build timer the last shown time stays on the label.
    if (timer == nullptr) {
        return;
    }
    std::string shown = timer->GetDisplayStringSimple();
    // The label is written only when the text differs from the last one, as this runs every frame.
    if (shown != lastDisplayString) {
        SetLabel(timerText, shown);
        lastDisplayString = shown;
    }
}

// The grey cover and the image are kept opposite, so the button never looks usable and greyed at
// once.
void ConstructionActiveCanvas::SetWorkerButton(bool usable) {
    SetObjectActive(grayOutWorkerButtonParent, !usable);
    SetImageEnabled(workerButtonImage, usable);
}

bool ConstructionActiveCanvas::IsTutorialShown() const {
    // The hand object's own active flag is the tutorial state; there is no separate variable to
    // keep in step.
    return IsObjectActive(tutorialHandAnimator);
}

float ConstructionActiveCanvas::GemValue() const {
    // Without a currency the player counts as having 0 gems, so any positive price is greyed.
    return gems ? gems->Value() : 0.0f;
}

void ConstructionActiveCanvas::SetTutorialStatus(bool status) {
    SetObjectActive(tutorialHandAnimator, status);
    SetObjectActive(exitButton, !status);
    // Starting the tutorial blanks the worker price at once. Ending it writes nothing here; the
    // price returns with the next refresh.
    if (status) {
        SetLabel(costPerWorkerText, kNoTimerValue);
        SetWorkerButton(false);
    }
}

bool ConstructionActiveCanvas::CanSpeedUp() const {
    // Both press handlers call this first, because they use currentZone afterwards without a null
    // check of their own.
    return tileLocation && currentZone && currentZone->CanSpeedUp();
}

void ConstructionActiveCanvas::ShowNoGems(const engine::Ref<engine::Text>& near) {
    UICanvasManager* screens = UICanvasManager::Instance();
    CurrencyCanvas* bar = screens != nullptr ? screens->GetCurrencyCanvas() : nullptr;
    if (bar == nullptr) {
        return;
    }
    auto* rect = near ? near->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    // The hint appears at the given label, or in the middle of the screen if the label or its
    // rectangle is missing.
    bar->ActivateNoGems(rect != nullptr ? rect->ScreenPosition() : CurrencyCanvas::ScreenCenter());
}

void ConstructionActiveCanvas::OnBuyWorkerButtonPressed() {
    // A site that cannot take another worker ends the press here, so the failed purchase below can
    // be answered with the gem hint.
    if (!CanSpeedUp() || IsTutorialShown() || !currentZone->CanBuyWorker()) {
        return;
    }
    if (!currentZone->TryPurchaseWorker()) {
        ShowNoGems(numberWorkerText);
    }
}

void ConstructionActiveCanvas::OnFinishNowButtonPressed() {
    if (!CanSpeedUp()) {
        return;
    }
    // A refused payment points at the price label; the tutorial does not block this button.
    if (!currentZone->TryFinishNow()) {
        ShowNoGems(costFinishNowText);
    }
}

} // namespace game
