#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/document/Document.h"
#include "engine/document/DocumentTypes.h"
#include "engine/platform/Application.h"
#include "kit/ads/dummy/DummyAdsServiceProvider.h"
#include "tests/kit/quill/QuillTestSupport.h"

namespace {

using namespace Tarvik::Sdk::Ads::Dummy;
using Tarvik::Sdk::Ads::IAdInfo;
using Tarvik::Sdk::Ads::IAdReward;

/// The kit with dummy ads forced, loading in half a second.
class DummyAdsTest : public quill_test::QuillTest {
protected:
    DummyAdsTest() {
        engine::document::RegisterDocumentTypes();
        DummyAdsServiceProvider::Register();
        UseOwnCatalog(R"({
  "sdk-ads-ad-provider-selection": {"ForceDummyAdsInEditor": true, "ForceDummyAdsOnDevice": true},
  "sdk-ads-dummy": {"InterstitialLoadDurationInSeconds": 0.5, "RewardedLoadDurationInSeconds": 0.5},
  "sdk-ads-interstitial-waterfall": {"Ads": [{"AdUnitId": "is"}]},
  "sdk-ads-rewarded-waterfall": {"Ads": [{"AdUnitId": "rv"}]}
})");
        // The page templates come with the catalogue's packaged folder.
        std::filesystem::copy(packaged / "resources", engine::Application::PackagedFolder() / "resources",
                              std::filesystem::copy_options::recursive);
        server.Answer(200, variantry_test::GoodAnswer());
    }
    const std::filesystem::path packaged = engine::Application::PackagedFolder();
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
    void Seen(const std::string& what, const IAdInfo& info) {
        seen.push_back(what + " " + info.AdUnitId() + "@" + info.PlacementName().value_or("-"));
    }
    template <typename Page>
    Page* OpenPage() {
        return engine->FindObjectOfType<Page>();
    }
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
    EXPECT_FALSE(ads->Interstitial().IsAdAvailable());
    Press(*document, "close-button");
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
    document->RootVisualElement().Q<engine::document::TextField>("reward-name-field")->SetValue("Gems");
    document->RootVisualElement().Q<engine::document::IntegerField>("amount-field")->SetValue(7);
    Press(*document, "grant-reward-button");
    RunFrames(1);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"shown rv@shop", "hidden rv@shop", "reward Gems 7 shop rv@shop"}));
    EXPECT_EQ(OpenPage<DummyRewardedAd>(), nullptr);

    seen.clear();
    RunFrames(4, 0.25f);
    ads->Rewarded().ShowAd("shop");
    Press(*OpenPage<DummyRewardedAd>()->GetComponent<engine::document::Document>(), "fail-to-show-button");
    RunFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"shown rv@shop", "failed rv@shop"}));
}

TEST_F(DummyAdsTest, APageTakenAwayByItsSceneClosesTheAd) {
    StartAds();
    engine::Scene& level = engine->CreateScene("Level");
    engine->SetActiveScene(level);
    ads->Rewarded().ShowAd("shop");
    ads->Interstitial().ShowAd("break");
    ASSERT_NE(OpenPage<DummyRewardedAd>(), nullptr);
    engine->UnloadScene(level);
    RunFrames(1);
    EXPECT_THAT(seen, ::testing::UnorderedElementsAre("shown rv@shop", "is shown is@break", "hidden rv@shop",
                                                      "is hidden is@break"));
    RunFrames(4, 0.25f);
    EXPECT_TRUE(ads->Rewarded().IsAdAvailable()); // the show ended, so loading went on
}

} // namespace
