/*
 * Drives the packaged shop, offer pop-ups and purchase buttons through a whole scene and checks
 * what they pay, show and store. Offers are shared assets: pressing a button or unlocking an offer
 * directly changes the offer's stored status, and the buttons and pop-ups that listen to it react.
 * Tests therefore watch three places, namely the currency values, the stored prefs keys and the
 * active state of the objects. Objects built by hand are wired while switched off, then switched
 * on and given a frame to start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Assets.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UIParticleSystem.h"
#include "game/control/ScriptableIAP.h"
#include "game/control/ScriptableIAPGroup.h"
#include "game/ui/CashIAPUIButton.h"
#include "game/ui/CashSubspotIAPController.h"
#include "game/ui/FullIAPPackPopup.h"
#include "game/ui/GemIAPUIButton.h"
#include "game/ui/IAPCanvasController.h"
#include "game/ui/IAPSavingsUIController.h"
#include "game/ui/SimpleNoADsButton.h"
#include "game/ui/SingleStarterPackFullScreenPopupController.h"
#include "game/ui/TicketIAPUIButton.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

using game::ScriptableIAP;

// The search by offer in ShopButton compares pointers, so it relies on repeated loads of one path
// giving the same object.
ScriptableIAP* Offer(const char* name) {
    return engine::Assets::Load<ScriptableIAP>(std::string("data/") + name);
}

/// The packaged shop and offer pop-ups on level 2; every offer starts unowned.
class ShopTest : public screens_test::ScreensTest {
protected:
    ShopTest() {
        // The game is started before the shop is added, so the level value table that the cash
        // packs are priced from is in place.
        StartGame();
        shop = AddScreen<game::IAPCanvasController>(FromTemplate("templates/IAPCanvasController"));
        for (const char* name : {"IAP_NoAds", "IAP_StarterPack", "IAP_GemsSmall", "IAP_TicketsSmall"}) {
            // Ownership is kept in prefs under the offer's own status key, so removing the key
            // makes the offer unowned again.
            engine::Prefs::DeleteKey(Offer(name)->IAPStatusString);
        }
    }
    /// A button of the opened shop by its offer.
    template <typename T>
    T* ShopButton(const char* offer) {
        // Offers are matched by identity, not by label or position. The result is null when no
        // button of type T sells the offer, which is why callers assert on it before use.
        for (T* button : shop->GetGameObject().GetComponentsInChildren<T>(true)) {
            if (button->associatedIAP.Get() == Offer(offer)) {
                return button;
            }
        }
        return nullptr;
    }
    /// A pop-up of the scene from its template, switched off.
    template <typename T>
    T* Popup(const char* path) {
        engine::GameObject* object = FromTemplate(path);
        object->SetActive(false);
        return object->GetComponent<T>();
    }
    /// A new pack button for an offer, in its own scene object, shown.
    game::GemIAPUIButton* GemButton(ScriptableIAP* offer, game::ScriptableIAPGroup* group = nullptr) {
        // Created off, because the button needs its offer and its group before it is enabled and
        // begins to listen. A null group leaves it with its own offer alone.
        engine::GameObject* object = NewObject("Gems", false);
        auto* button = object->AddComponent<game::GemIAPUIButton>();
        button->associatedIAP = offer;
        button->disableWithOtherIAPs = group;
        object->SetActive(true);
        RunFrames(1);
        return button;
    }

    game::IAPCanvasController* shop = nullptr;
};

// Checks that a consumable can be bought again and again: after press 3 the totals are 60 gems, 15
// tickets and 30000 cash.
TEST_F(ShopTest, ConsumablePacksPayAtEveryPressWhileTheShopIsOpen) {
    screens->ActivateCanvas<game::IAPCanvasController>();
    RunFrames(1);
    EXPECT_TRUE(Frozen());
    auto* gems = ShopButton<game::GemIAPUIButton>("IAP_GemsSmall");
    auto* tickets = ShopButton<game::TicketIAPUIButton>("IAP_TicketsSmall");
    auto* cash = ShopButton<game::CashIAPUIButton>("IAP_CashSmall");
    ASSERT_NE(gems, nullptr);
    ASSERT_NE(tickets, nullptr);
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(gems->costDisplay->GetText(), "$0.99");
    EXPECT_EQ(gems->payoutText->GetText(), "+20");
    // Level 2 + 10 is past the table's last level (9, worth 10000).
    EXPECT_FLOAT_EQ(cash->CurrentPayout(), 10000.0f);
    EXPECT_EQ(cash->payoutText->GetText(), "+10K");

    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(press);
        gems->OnButtonPressed();
        // Exactly 10 particles are expected after every press, so the 120 frames at the end of the
        // loop must let the previous burst die out first. Without them leftovers could add to the
        // count.
        EXPECT_EQ(bar->GemPayoutParticle->ParticleCount(), 10);
        tickets->OnButtonPressed();
        cash->OnButtonPressed();
        // Gems and tickets are compared straight after the press, while cash is credited as its
        // coins land in the bar and so has to be read through SettledCash.
        EXPECT_FLOAT_EQ(currencies->Gems->Value(), 20.0f * press);
        EXPECT_FLOAT_EQ(currencies->Tickets->Value(), 5.0f * press);
        EXPECT_NEAR(SettledCash(), 10000.0f * press, 0.1f);
        // The pack must not count as owned after paying, since an owned pack would refuse the next
        // press.
        EXPECT_FALSE(gems->HasPurchaseStatus());
        RunFrames(120);
    }
    screens->DeactivateCanvas<game::IAPCanvasController>();
    EXPECT_FALSE(Frozen());
}

TEST_F(ShopTest, AKeptOfferPaysOnceAndShowsItsGrantFromThenOn) {
    auto* popup = Popup<game::SingleStarterPackFullScreenPopupController>(
        "templates/SingleStarterPackFullScreenPopupController");
    popup->TryActivate();
    RunFrames(1);
    auto* pack = popup->GetGameObject().GetComponentInChildren<game::GemIAPUIButton>();
    pack->OnButtonPressed();
    // The second press must add nothing: the total stays at 150 gems, not 300.
    pack->OnButtonPressed();
    EXPECT_FLOAT_EQ(currencies->Gems->Value(), 150.0f);
    EXPECT_TRUE(pack->HasPurchaseStatus());
    // The two parents are swapped by the grant: the part for buyers goes on and the part with the
    // offer goes off.
    EXPECT_TRUE(pack->postPurchaseParent->ActiveSelf());
    EXPECT_FALSE(pack->prePurchaseParent->ActiveSelf());

    // Later enables and later scenes show the grant and pay nothing more.
    popup->GetGameObject().SetActive(false);
    popup->GetGameObject().SetActive(true);
    // Two fresh buttons are made in turn, each standing for a later scene that finds the offer
    // already owned when it starts.
    GemButton(Offer("IAP_StarterPack"));
    auto* again = GemButton(Offer("IAP_StarterPack"));
    EXPECT_TRUE(again->HasPurchaseStatus());
    EXPECT_FLOAT_EQ(currencies->Gems->Value(), 150.0f);
}

TEST_F(ShopTest, APackPaysOnlyForItsOwnOfferNotForAnotherOfItsGroup) {
    // The starter pack's gems also end with the ad-free offer, which pays no gems.
    auto* pack = GemButton(Offer("IAP_StarterPack"),
                           engine::Assets::Load<game::ScriptableIAPGroup>("data/IAPGroup_NoAds"));
    // Unlocks another member of the group, not the offer the button sells. The button has to show
    // itself as settled, yet its own gems must stay unpaid.
    Offer("IAP_NoAds")->UnlockThis();
    EXPECT_TRUE(pack->HasPurchaseStatus());
    EXPECT_FLOAT_EQ(currencies->Gems->Value(), 0.0f);
    // Nothing may be stored under this key either, although the button already reports a purchase.
    EXPECT_FALSE(engine::Prefs::HasKey("HasUnlocked_rubble.starterpack"));
    // The next scene start hears the owned group offer again: still nothing.
    auto* next = GemButton(Offer("IAP_StarterPack"),
                           engine::Assets::Load<game::ScriptableIAPGroup>("data/IAPGroup_NoAds"));
    EXPECT_TRUE(next->HasPurchaseStatus());
    EXPECT_FLOAT_EQ(currencies->Gems->Value(), 0.0f);
}

TEST_F(ShopTest, AButtonGoneWithItsSceneHearsNoMoreGrants) {
    ScriptableIAP* offer = Offer("IAP_GemsSmall");
    // The offer may have other listeners, so the count is compared with this starting value and
    // not with zero.
    const std::size_t before = offer->OnUnlockStatusChanged.Count();
    auto* button = GemButton(offer, engine::Assets::Load<game::ScriptableIAPGroup>("data/IAPGroup_NoAds"));
    EXPECT_GT(offer->OnUnlockStatusChanged.Count(), before);
    // Immediate destruction makes the button drop its subscriptions before the next statement; an
    // ordinary Destroy would leave it alive until later in the frame.
    engine::Object::DestroyImmediate(&button->GetGameObject());
    // Both routes to the button are tried, its own offer and a member of its group. A subscription
    // left behind would be called here for an object that no longer exists.
    offer->UnlockThis();
    Offer("IAP_NoAds")->UnlockThis();
    EXPECT_FLOAT_EQ(currencies->Gems->Value(), 0.0f);
    EXPECT_EQ(offer->OnUnlockStatusChanged.Count(), before);
}

TEST_F(ShopTest, ATimedOfferCountsDownADayThenSwapsItsCountdownParts) {
    engine::GameObject* object = NewObject("Timed", false);
    auto* button = object->AddComponent<game::GemIAPUIButton>();
    button->associatedIAP = Offer("IAP_GemsLarge");
    button->deactivationType = game::IAPUIButton::DeactivationType::Timer;
    // This is the name under which the timer registry keeps the countdown, and the test later
    // looks the timer up by it.
    button->timerString = "GemOffer";
    button->timerText = NewObject("Countdown", true)->AddComponent<engine::Text>();
    button->deactivateTimerParent = NewObject("Running", true);
    button->activateOnTimerElapsedAndNotBought = NewObject("Ended", false);
    object->SetActive(true);
    RunFrames(2);
    std::shared_ptr<game::IndividualTimer> stored;
    ASSERT_TRUE(timers->TryGetTimer("GemOffer", stored));
    // One day is 24 x 60 x 60 = 86400 seconds, which the label shows as 24:00:00. Two frames have
    // run by now, yet the label still reads the full day.
    EXPECT_EQ(stored->TotalTimeInSeconds, 86400);
    EXPECT_EQ(button->timerText->GetText(), "24:00:00");
    // Only the wall clock jumps here. The frames that follow give the button the chance to notice
    // that its time is up and to swap the two objects.
    AdvanceWallClock(screens_test::kDay);
    RunFrames(2);
    EXPECT_FALSE(button->deactivateTimerParent->ActiveSelf());
    EXPECT_TRUE(button->activateOnTimerElapsedAndNotBought->ActiveSelf());
}

// Each case builds its own label object, so no text carries over from the case before.
TEST_F(ShopTest, TheSavingsLabelShowsTheTotalAndThePercentOff) {
    struct Case {
        const char* name;
        std::vector<const char*> contents;
        float multiplier;
        const char* main;
        const char* total;
        const char* percent;
    };
    // The expected totals are sums of single prices times the multiplier. The large gem pack
    // doubles to $9.98, so it costs $4.99, and the medium cash pack makes up the other $2.99 of
    // $7.98. With no contents the total is zero, no percentage can be taken of it, and the percent
    // label has to be empty.
    const Case cases[] = {
        {"two packs", {"IAP_CashMedium", "IAP_GemsLarge"}, 1.0f, "IAP_StarterPack", "$7.98", "37%<br>OFF"},
        {"a pack twice", {"IAP_GemsLarge"}, 2.0f, "IAP_GemBundle", "$9.98", "20%<br>OFF"},
        {"offers without prices", {}, 1.0f, "IAP_StarterPack", "$0.00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* object = NewObject("Savings", false);
        auto* savings = object->AddComponent<game::IAPSavingsUIController>();
        for (const char* offer : c.contents) {
            savings->savingsIAPs.emplace_back(Offer(offer));
        }
        savings->totalValueMultiplierForSavings = c.multiplier;
        savings->mainIAP = Offer(c.main);
        savings->displayText = NewObject("Total", true)->AddComponent<engine::Text>();
        savings->percentOffText = NewObject("Percent", true)->AddComponent<engine::Text>();
        // A stale text is put in first, so the empty result of the last case proves that the label
        // was cleared and not merely left alone.
        savings->percentOffText->SetText("99%<br>OFF");
        object->SetActive(true);
        RunFrames(1);
        EXPECT_EQ(savings->displayText->GetText(), c.total);
        EXPECT_EQ(savings->percentOffText->GetText(), c.percent);
    }
}

TEST_F(ShopTest, APackPopUpFreezesTheVehicleUntilItGoesAwayHoweverItGoes) {
    auto* popup = Popup<game::FullIAPPackPopup>("templates/PackPopup_NoAds");
    // TryActivate reports whether the pop-up was really opened, so it is asserted before the
    // freeze is checked.
    ASSERT_TRUE(popup->TryActivate());
    RunFrames(1);
    EXPECT_TRUE(Frozen());
    popup->OnExitButtonPressed();
    EXPECT_FALSE(Frozen());

    // A grant hides the pop-up without its exit button.
    ASSERT_TRUE(popup->TryActivate());
    RunFrames(1);
    // Buying from inside the pop-up closes it and must release the vehicle too. A freeze tied only
    // to the exit button would leave the player stuck here.
    popup->GetGameObject().GetComponentInChildren<game::IAPUIButton>()->OnButtonPressed();
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(popup->TryActivate()) << "an owned offer is never shown again";

    // The starter pack is an ad-free offer too: the group's pop-up stays away.
    engine::Prefs::DeleteKey(Offer("IAP_NoAds")->IAPStatusString);
    // With the ad-free offer's record gone the pop-up opens again, which shows that the refusal
    // just before came from the stored status.
    EXPECT_TRUE(popup->TryActivate());
    popup->OnExitButtonPressed();
    // The status is written straight to prefs, so no grant is announced. The pop-up can only learn
    // of it by reading the stored value when it is next tried.
    engine::Prefs::SetInt(Offer("IAP_StarterPack")->IAPStatusString, 1);
    EXPECT_FALSE(popup->TryActivate());
}

// Walks one offer through its whole day on one timer: first shown, closed, shown again a minute
// before the end, bought, and finally refused after the day has passed.
TEST_F(ShopTest, TheStarterPackStandsForADayFromItsFirstTry) {
    auto* popup = Popup<game::SingleStarterPackFullScreenPopupController>(
        "templates/SingleStarterPackFullScreenPopupController");
    popup->TryActivate();
    RunFrames(1);
    EXPECT_TRUE(popup->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Frozen());
    popup->OnExitButtonPressed();
    // The vehicle is released as soon as the exit button is pressed, while the object stays on
    // until its closing clip has played within the next 30 frames.
    EXPECT_FALSE(Frozen());
    RunFrames(30);
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf()) << "the exit clip switches it off";

    // Moves to 86400 - 60 = 86340 seconds after the first try, so the offer has one minute left
    // and must still open.
    AdvanceWallClock(screens_test::kDay - 60.0);
    popup->TryActivate();
    RunFrames(1);
    ASSERT_TRUE(popup->GetGameObject().ActiveSelf());
    popup->GetGameObject().GetComponentInChildren<game::GemIAPUIButton>()->OnButtonPressed();
    // Buying frees the vehicle at once as well, although the thank-you clip goes on for a while.
    EXPECT_FALSE(Frozen());
    RunFrames(120);
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf()) << "the thank-you clip switches it off";
    popup->TryActivate();
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf()) << "owned";

    // The ownership record is removed so that only the timer can keep the pop-up closed. The clock
    // then stands at 86340 + 120 = 86460 seconds, 60 past the end of the day.
    engine::Prefs::DeleteKey(Offer("IAP_StarterPack")->IAPStatusString);
    AdvanceWallClock(120.0);
    popup->TryActivate();
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf()) << "the day is over";
}

TEST_F(ShopTest, TheAdFreeButtonWaitsOutTheFirstLaunchAndLeavesOnceAdsAreOff) {
    struct Case {
        int level;
        bool shown;
    };
    // The order of the cases matters. The level 3 case grants the starter pack, and with that
    // grant in place the button would be hidden at level 2 for the wrong reason.
    for (const Case c : {Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(c.level);
        // The level has to be set before the template is instantiated, because the button decides
        // at its start whether to show itself.
        game::GameManager::SetLevelOnCurrent(c.level);
        engine::GameObject* object = FromTemplate("templates/SimpleNoADsButton");
        auto* button = object->GetComponentInChildren<game::SimpleNoADsButton>();
        button->adPopup = Popup<game::FullIAPPackPopup>("templates/PackPopup_NoAds");
        RunFrames(1);
        EXPECT_EQ(button->GetGameObject().ActiveSelf(), c.shown);
        if (c.shown) {
            button->OnButtonPressed();
            EXPECT_TRUE(button->adPopup->GetGameObject().ActiveSelf());
            // The starter pack belongs to the ad-free offers, so granting it must remove the
            // button even though the button's own pop-up sells another pack.
            Offer("IAP_StarterPack")->UnlockThis();
            EXPECT_FALSE(button->GetGameObject().ActiveSelf());
            EXPECT_TRUE(button->IsForceDeactivated());
        }
    }
}

TEST_F(ShopTest, ACashSpotRevealsItsOfferOnceAnotherOfferIsGranted) {
    auto* group = engine::Assets::Load<game::ScriptableIAPGroup>("data/IAPGroup_NoAds");
    // The cash button is off from the start and is only handed to the spot as the thing to reveal.
    engine::GameObject* cashObject = NewObject("Cash", false);
    auto* cash = cashObject->AddComponent<game::CashIAPUIButton>();
    cash->associatedIAP = Offer("IAP_CashLarge");
    auto* spot = NewObject("Spot", false)->AddComponent<game::CashSubspotIAPController>();
    spot->attachedButton = cash;
    spot->mainIAP = Offer("IAP_TicketsLarge");
    spot->changeActivationIAPs = group;
    spot->GetGameObject().SetActive(true);
    RunFrames(1);
    EXPECT_TRUE(spot->GetGameObject().ActiveSelf());
    // The grant comes from the group the spot watches, not from its main offer. It swaps the two
    // objects: the spot goes off and the cash button comes on.
    Offer("IAP_NoAds")->UnlockThis();
    EXPECT_FALSE(spot->GetGameObject().ActiveSelf());
    EXPECT_TRUE(cashObject->ActiveSelf());
    // Gives the revealed button a frame to start, so a payout made by mistake on being enabled
    // would show up in the cash.
    RunFrames(1);
    EXPECT_FLOAT_EQ(SettledCash(), 0.0f) << "revealing pays nothing";
}

TEST_F(ShopTest, AJumpStopsAtTheEndOfTheListWhenTheSectionCannotReachTheShopsHeight) {
    // The press on the bar opens the shop by itself, so the test does not call the registry first.
    bar->OnTicketButtonPressed();
    EXPECT_TRUE(shop->GetGameObject().ActiveSelf());
    EXPECT_TRUE(shop->IsJumping());
    for (int i = 0; i < 600 && shop->IsJumping(); ++i) {
        RunFrames(1);
    }
    EXPECT_FALSE(shop->IsJumping());
    // A normalized position of 0 is the bottom of the list. The section lies too low to be
    // scrolled to the usual height, so the jump has to end at the bottom, within 0.015, instead of
    // chasing a position it cannot reach.
    EXPECT_LT(shop->rect->VerticalNormalizedPosition(), 0.005f + 0.01f);
    EXPECT_EQ(shop->ticketAnimator->GetCurrentAnimatorStateInfo(0).IsName("Highlight"), true);
}

} // namespace
