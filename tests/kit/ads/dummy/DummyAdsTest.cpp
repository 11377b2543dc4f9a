/*
 * Drives the dummy ads, whose pages stand in for real interstitials, rewarded ads and banners, by
 * pressing the buttons in their documents. The fixture builds its own catalogue with the dummy
 * provider forced and one unit per format, and StartAds subscribes to the show events and runs
 * long enough for the first loads to end. Events are written into one list of strings, so a test
 * can compare both their content and their order. A second fixture turns on load prompts, where a
 * load ends by a button, by time or with its scene.
 */
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/document/Document.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "kit/ads/dummy/DummyAdsServiceProvider.h"
#include "kit/ads/dummy/LoadAdPromptContainer.h"
#include "tests/kit/quill/QuillTestSupport.h"

namespace {

using namespace Tarvik::Sdk::Ads::Dummy;
using Tarvik::Sdk::Ads::IAdInfo;
using Tarvik::Sdk::Ads::IAdReward;

/// The kit with dummy ads forced, loading in half a second (or as the given dummy record says).
class DummyAdsTest : public quill_test::QuillTest {
protected:
    // The given record replaces the default one whole; a duration that it leaves out is not filled
    // in from here.
    explicit DummyAdsTest(
        const std::string& dummyRecord =
            R"({"InterstitialLoadDurationInSeconds": 0.5, "RewardedLoadDurationInSeconds": 0.5,
                                  "BannerLoadDurationInSeconds": 0.5})") {
        // The provider is registered before the kit starts, since the kit chooses its ad provider
        // while starting.
        DummyAdsServiceProvider::Register();
        // Each waterfall has one unit, one attempt and no extra attempts, so a failed load is not
        // hidden by another unit taking over.
        UseOwnCatalog(R"({
  "sdk-ads-ad-provider-selection": {"ForceDummyAdsInEditor": true, "ForceDummyAdsOnDevice": true},
  "sdk-ads-dummy": )" +
                      dummyRecord + R"(,
  "sdk-ads-interstitial-waterfall": {"MaxWaterfallAttempts": 1, "ExtraLoadAttempts": 0, "Ads": [{"AdUnitId": "is"}]},
  "sdk-ads-rewarded-waterfall": {"MaxWaterfallAttempts": 1, "ExtraLoadAttempts": 0, "Ads": [{"AdUnitId": "rv"}]},
  "sdk-ads-banner-waterfall": {"MaxWaterfallAttempts": 1, "ExtraLoadAttempts": 0, "Ads": [{"AdUnitId": "bn"}],
    "DefaultBannerStyle": {"Position": 1, "BackgroundColor": "#FF0000FF"}}
})");
        // The safe area covers the whole screen, so the banner positions checked below follow from
        // the 1920 pixels of height alone.
        engine::Screen::SetSize(1080, 1920);
        engine::Screen::SetSafeArea({0, 0, 1080, 1920});
        // The page templates come with the catalogue's packaged folder.
        std::filesystem::copy(packaged / "resources", engine::Application::PackagedFolder() / "resources",
                              std::filesystem::copy_options::recursive);
        server.Answer(200, variantry_test::GoodAnswer());
    }
    // Initialised before the constructor's body runs, so it keeps the packaged folder as it was
    // before UseOwnCatalog switches to another. The copy in the constructor needs both paths.
    const std::filesystem::path packaged = engine::Application::PackagedFolder();
    // Starts the kit and records the full-screen events. The four frames of 0.25 seconds make one
    // second, twice the default load time, so the first ads are ready on return.
    void StartAds() {
        StartKit();
        ads = TarvikGames::TarvikQuill::Ads();
        auto& rewarded = ads->Rewarded().Events();
        rewarded.AdShown().Add([this](const IAdInfo& info) { Seen("shown", info); });
        rewarded.AdShowFailed().Add([this](const IAdInfo& info) { Seen("failed", info); });
        rewarded.AdHidden().Add([this](const IAdInfo& info) { Seen("hidden", info); });
        rewarded.AdRewardEarned().Add([this](const IAdInfo& info, const IAdReward& reward) {
            Seen("reward " + reward.Name() + " " + std::to_string(reward.Amount()) + " " +
                     reward.AdPlacementName(),
                 info);
        });
        auto& interstitial = ads->Interstitial().Events();
        interstitial.AdShown().Add([this](const IAdInfo& info) { Seen("is shown", info); });
        interstitial.AdShowFailed().Add([this](const IAdInfo& info) { Seen("is failed", info); });
        interstitial.AdHidden().Add([this](const IAdInfo& info) { Seen("is hidden", info); });
        RunFrames(4, 0.25f);
    }
    // Writes one event as "what unit@placement", for example "shown rv@shop"; an ad without a
    // placement gets "-".
    void Seen(const std::string& what, const IAdInfo& info) {
        seen.push_back(what + " " + info.AdUnitId() + "@" + info.PlacementName().value_or("-"));
    }
    template <typename Page>
    Page* OpenPage() {
        // Gives null when no such page is open, which the tests also use to check that a page has
        // closed.
        return engine->FindObjectOfType<Page>();
    }
    // Raises the button's click event directly, without pointer input. The button must exist under
    // that name, as the lookup is used unchecked.
    static void Press(engine::document::Document& document, const char* button) {
        document.RootVisualElement().Q<engine::document::Button>(button)->Clicked().Invoke();
    }

    Tarvik::Sdk::Ads::IAdverts* ads = nullptr;
    std::vector<std::string> seen;
};

TEST_F(DummyAdsTest, AnInterstitialShowsOnItsPageAndCloses) {
    StartAds();
    ASSERT_TRUE(ads->Interstitial().IsAdAvailable());
    ads->Interstitial().ShowAd("break");
    DummyInterstitialAd* page = OpenPage<DummyInterstitialAd>();
    ASSERT_NE(page, nullptr);
    auto* document = page->GetComponent<engine::document::Document>();
    EXPECT_EQ(document->RootVisualElement().Q<engine::document::TextField>("placement-name-field")->Value(),
              "break");
    EXPECT_EQ(document->RootVisualElement().Q<engine::document::TextField>("ad-unit-id-field")->Value(),
              "is");
    // The ad is used up as soon as it shows, while its page is still open.
    EXPECT_FALSE(ads->Interstitial().IsAdAvailable());
    Press(*document, "close-button");
    // Closing takes effect with the next frame, which removes the page and reports the hidden
    // event.
    RunFrames(1);
    EXPECT_EQ(OpenPage<DummyInterstitialAd>(), nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"is shown is@break", "is hidden is@break"}));
    RunFrames(4, 0.25f);
    EXPECT_TRUE(ads->Interstitial().IsAdAvailable()); // loaded again
}

TEST_F(DummyAdsTest, RewardedPagesGrantATypedRewardOrFail) {
    StartAds();
    ads->Rewarded().ShowAd("shop");
    DummyRewardedAd* page = OpenPage<DummyRewardedAd>();
    ASSERT_NE(page, nullptr);
    auto* document = page->GetComponent<engine::document::Document>();
    // The reward is typed into the page before the grant button reads it, so the event must carry
    // "Gems" and 7 and not the page's own values.
    document->RootVisualElement().Q<engine::document::TextField>("reward-name-field")->SetValue("Gems");
    document->RootVisualElement().Q<engine::document::IntegerField>("amount-field")->SetValue(7);
    Press(*document, "grant-reward-button");
    RunFrames(1);
    // The order is part of the check: the hidden event comes before the reward.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"shown rv@shop", "hidden rv@shop", "reward Gems 7 shop rv@shop"}));
    EXPECT_EQ(OpenPage<DummyRewardedAd>(), nullptr);

    seen.clear();
    // One second is enough for the next rewarded ad to load, so it can be shown again.
    RunFrames(4, 0.25f);
    ads->Rewarded().ShowAd("shop");
    Press(*OpenPage<DummyRewardedAd>()->GetComponent<engine::document::Document>(), "fail-to-show-button");
    RunFrames(1);
    // The failure comes after the shown event, because the page is already open when the button is
    // pressed. No hidden event follows.
    EXPECT_EQ(seen, (std::vector<std::string>{"shown rv@shop", "failed rv@shop"}));
}

TEST_F(DummyAdsTest, APageTakenAwayByItsSceneClosesTheAd) {
    StartAds();
    engine::Scene& level = engine->CreateScene("Level");
    // Full-screen pages are created in the active scene, so the level has to be active before the
    // ads are shown for its unloading to take them away.
    engine->SetActiveScene(level);
    ads->Rewarded().ShowAd("shop");
    ads->Interstitial().ShowAd("break");
    ASSERT_NE(OpenPage<DummyRewardedAd>(), nullptr);
    engine->UnloadScene(level);
    RunFrames(1);
    // Compared without order, as the test does not fix which of the two pages closes first.
    EXPECT_THAT(seen, ::testing::UnorderedElementsAre("shown rv@shop", "is shown is@break", "hidden rv@shop",
                                                      "is hidden is@break"));
    RunFrames(4, 0.25f);
    EXPECT_TRUE(ads->Rewarded().IsAdAvailable()); // the show ended, so loading went on
}

TEST_F(DummyAdsTest, TheBannerStripShowsAtTheBottomOrTopAndReportsTaps) {
    StartAds();
    int loaded = 0;
    ads->Banner().Events().AdLoaded().Add([&](const IAdInfo& info) {
        EXPECT_EQ(info.PlacementName(), "default");
        ++loaded;
    });
    ads->Banner().LoadAd("default");
    RunFrames(4, 0.25f);
    ASSERT_EQ(loaded, 1);
    // Passing true also finds a hidden page; a loaded banner stays hidden until ShowAd.
    DummyBannerAd* page = engine->FindObjectOfType<DummyBannerAd>(true);
    ASSERT_NE(page, nullptr);
    // The banner lives in the persistent scene, so unlike the full-screen pages it outlasts the
    // unloading of a level.
    EXPECT_EQ(page->GetGameObject().GetScene(), &engine->PersistentScene());
    EXPECT_EQ(ads->Banner().GetAdRect(), Tarvik::Sdk::Configuration::RectInt{}); // hidden until shown
    ads->Banner().ShowAd();
    RunFrames(1);
    // The rectangle is measured from the bottom of the screen, so the bottom strip starts at y =
    // 0. At the top the same strip starts at 1920 - 50 = 1870.
    EXPECT_EQ(ads->Banner().GetAdRect(), (Tarvik::Sdk::Configuration::RectInt{0, 0, 1080, 50}));
    // Changing the style moves a banner that is already on screen by the next frame, without a new
    // load.
    ads->Banner().AdStyle().SetPosition(Tarvik::Sdk::Ads::BannerPosition::Top);
    RunFrames(1);
    EXPECT_EQ(ads->Banner().GetAdRect(), (Tarvik::Sdk::Configuration::RectInt{0, 1870, 1080, 50}));
    ads->Banner().DestroyAd();
    RunFrames(1);
    EXPECT_EQ(engine->FindObjectOfType<DummyBannerAd>(true), nullptr);
}

TEST_F(DummyAdsTest, ABannerLoadMakesOnePageAndAStyleThatCannotBePlacedLeavesNone) {
    StartKit();
    // Uses a provider of its own instead of the kit's banner, so the test controls each load,
    // placement and style directly.
    DummyBannerAdProvider provider;
    engine::Task<> started = provider.InitializeAsync();
    ASSERT_TRUE(started.IsCompleted());
    std::vector<std::string> clicks;
    provider.AdClicked().Add(
        [&](const IAdInfo& info) { clicks.push_back(info.AdUnitId() + "@" + *info.PlacementName()); });
    const Tarvik::Sdk::Ads::BannerStyle bottom(Tarvik::Sdk::Ads::BannerPosition::Bottom,
                                               engine::Color(1, 0, 0, 1));
    // Loads the same unit twice, as p0 and then p1. The click checked below must name p1, which
    // shows that the second banner took over from the first.
    for (int load = 0; load < 2; ++load) {
        engine::Task<bool> loading = provider.LoadAdAsync("bn", "p" + std::to_string(load), bottom);
        RunFrames(4, 0.25f);
        ASSERT_TRUE(loading.IsCompleted());
    }
    EXPECT_EQ(engine->FindObjectsOfType<DummyBannerAd>(true).size(),
              1u); // the first page went with its banner
    provider.ShowAd("bn");
    RunFrames(1);
    DummyBannerAd* page = engine->FindObjectOfType<DummyBannerAd>();
    page->GetComponent<engine::document::Document>()
        ->RootVisualElement()
        .Q<engine::document::Button>("banner")
        ->Clicked()
        .Invoke();
    EXPECT_EQ(clicks, (std::vector<std::string>{"bn@p1"}));

    // The value 5 is cast in as a position that the page cannot be placed at.
    const Tarvik::Sdk::Ads::BannerStyle nowhere(static_cast<Tarvik::Sdk::Ads::BannerPosition>(5),
                                                engine::Color());
    engine::Task<bool> broken = provider.LoadAdAsync("bn", "p", nowhere);
    RunFrames(4, 0.25f);
    // The task counts as completed although it failed; its exception is held until somebody awaits
    // it.
    ASSERT_TRUE(broken.IsCompleted());
    bool failed = false;
    // Awaiting the task is what rethrows its exception, and that needs a coroutine. The lambda
    // captures nothing and takes what it needs as parameters, because captures would die with the
    // temporary lambda object. The task is already complete, so the coroutine runs to its end at
    // once and the flag is set before the check below.
    [](engine::Task<bool> task, bool& failed) -> engine::Task<> {
        try {
            co_await task;
        } catch (const std::out_of_range&) {
            failed = true;
        }
    }(broken, failed);
    EXPECT_TRUE(failed);
    // Gives the page of the failed load a frame to disappear, so that no hidden strip is left
    // behind.
    RunFrames(1);
    EXPECT_EQ(engine->FindObjectOfType<DummyBannerAd>(true), nullptr);
    EXPECT_FALSE(provider.CanShowAd("bn"));
}

// Only the amount differs in the unequal pair, 5 against 6, so that field alone must decide the
// comparison.
TEST(DummyAdRewardTest, RewardsAreEqualByTheirFieldsAndPrintThem) {
    const Tarvik::Sdk::Ads::AdRewardValue reward("Gems", 5, "shop");
    EXPECT_EQ(reward, Tarvik::Sdk::Ads::AdRewardValue("Gems", 5, "shop"));
    EXPECT_NE(reward, Tarvik::Sdk::Ads::AdRewardValue("Gems", 6, "shop"));
    EXPECT_EQ(reward.ToString(), "AdReward { Name = Gems, Amount = 5, AdPlacementName = shop }");
}

/// Loads shown as prompts of two seconds.
class DummyPromptTest : public DummyAdsTest {
protected:
    // Two-second loads leave time to press the prompts' buttons before a load ends by itself.
    DummyPromptTest()
        : DummyAdsTest(R"({"ShowAdPrompts": true, "InterstitialLoadDurationInSeconds": 2,
            "RewardedLoadDurationInSeconds": 2})") {}
    /// The prompts in the list, first first.
    std::vector<engine::document::VisualElement*> Prompts() {
        // Stays empty when there is no container, so callers can check the size without a null
        // test. The pointers belong to the list and hold only as long as its prompts do.
        std::vector<engine::document::VisualElement*> prompts;
        if (auto* container = engine->FindObjectOfType<LoadAdPromptContainer>()) {
            auto* list =
                container->GetComponent<engine::document::Document>()->RootVisualElement().Q("prompt-list");
            for (const auto& prompt : list->Children()) {
                prompts.push_back(prompt.get());
            }
        }
        return prompts;
    }
    static std::string Header(engine::document::VisualElement* prompt) {
        return prompt->Q<engine::document::Label>("ad-load-header")->Text();
    }
    // Hides the base fixture's Press, which takes a document; here the button is looked up inside
    // a single prompt, since the prompts share button names.
    static void Press(engine::document::VisualElement* prompt, const char* button) {
        prompt->Q<engine::document::Button>(button)->Clicked().Invoke();
    }
    int failedLoads = 0;
};

TEST_F(DummyPromptTest, OverlappingLoadsShareOneListAndEndByCancelSkipOrTime) {
    StartKit();
    ads = TarvikGames::TarvikQuill::Ads();
    // StartAds is not used here, as its one second of frames would run off half of each load. Two
    // frames are enough to open both prompts.
    RunFrames(2);
    std::vector<engine::document::VisualElement*> prompts = Prompts();
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(Header(prompts[0]), "Rewarded loading");
    EXPECT_EQ(Header(prompts[1]), "Interstitial loading");
    EXPECT_EQ(prompts[0]->Q<engine::document::Label>("ad-unit-id-label")->Text(), "rv");

    // Skipping ends the load as a success, so the rewarded ad is available although its two
    // seconds have not passed.
    Press(prompts[0], "skip-button");
    Press(prompts[0], "cancel-button"); // a second end changes nothing
    RunFrames(1);
    EXPECT_TRUE(ads->Rewarded().IsAdAvailable());
    EXPECT_EQ(Prompts().size(), 2u); // the finished one keeps the running one in place

    // Three more seconds on a two-second load, counted in real time while the game is paused.
    for (int i = 0; i < 3; ++i) {
        Press(prompts[1], "add-time-button");
    }
    engine::Time::SetTimeScale(0);
    // Three added seconds make the load five seconds long. Nine frames of 0.5 come to 4.5 seconds,
    // still too early; the two frames after them bring it to 5.5, past the end.
    RunFrames(9, 0.5f);
    EXPECT_FALSE(ads->Interstitial().IsAdAvailable());
    RunFrames(2, 0.5f);
    EXPECT_TRUE(ads->Interstitial().IsAdAvailable());
    // The time scale is global to the engine, so it is put back before the test goes on.
    engine::Time::SetTimeScale(1);
    RunFrames(1);
    EXPECT_EQ(engine->FindObjectOfType<LoadAdPromptContainer>(), nullptr); // gone with the last prompt
}

TEST_F(DummyPromptTest, ACancelledPromptOrOneWhoseSceneGoesFailsItsLoad) {
    engine::Scene& level = engine->CreateScene("Level");
    // Made active before the kit starts, so that the prompt container is created in this scene and
    // goes with it.
    engine->SetActiveScene(level);
    StartKit();
    ads = TarvikGames::TarvikQuill::Ads();
    // Counts each change of the rewarded ad's availability, in either direction. The ad is
    // unavailable from start to end, so the count has to stay at zero.
    ads->Rewarded().Events().AdAvailabilityChanged().Add([&](const IAdInfo&, bool) { ++failedLoads; });
    RunFrames(2);
    ASSERT_EQ(Prompts().size(), 2u);
    // The second prompt is the interstitial's; the rewarded one is left running for the scene to
    // take away.
    Press(Prompts()[1], "cancel-button");
    RunFrames(1);
    EXPECT_FALSE(ads->Interstitial().IsAdAvailable());
    engine->UnloadScene(level); // the rewarded prompt goes with the container
    // Five seconds are well past the two-second load, so an ad that is still unavailable has
    // failed and is not just late.
    RunFrames(10, 0.5f);
    EXPECT_FALSE(ads->Rewarded().IsAdAvailable());
    EXPECT_EQ(failedLoads, 0);
    EXPECT_NE(log.CountContaining("Every rewarded ad unit failed to load"), 0);
}

} // namespace
