/*
 * Checks process-wide settings that live in static state: Application's frame rates, platform,
 * version and quit sequence, and Screen's size and safe area. As nothing is created per test, each
 * test starts and ends with Reset, so that one test's values do not reach the next. Quitting is
 * split in two: Quit records the request, and NotifyQuitting runs the handlers.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

namespace {

using engine::Application;

TEST(ApplicationTest, SettingsHaveDefaultsAndResetRestoresThem) {
    Application::Reset();
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_EQ(Application::DisplayRefreshRate(), 60);
    EXPECT_EQ(Application::Platform(), engine::RuntimePlatform::Other);
    EXPECT_EQ(Application::InternetReachability(), engine::NetworkReachability::ReachableViaLocalAreaNetwork);

    Application::SetTargetFrameRate(30);
    Application::SetDisplayRefreshRate(120);
    Application::SetPlatform(engine::RuntimePlatform::Android);
    Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Application::SetVersion("2.3.1");
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    EXPECT_EQ(Application::DisplayRefreshRate(), 120);
    EXPECT_EQ(Application::Platform(), engine::RuntimePlatform::Android);
    EXPECT_EQ(Application::InternetReachability(), engine::NetworkReachability::NotReachable);
    EXPECT_EQ(Application::Version(), "2.3.1");

    Application::Reset();
    EXPECT_EQ(Application::DisplayRefreshRate(), 60);
    EXPECT_EQ(Application::Version(), "1.0.0");
}

TEST(ApplicationTest, QuittingHandlersRunOnceInOrder) {
    Application::Reset();
    std::vector<int> calls;
    int first = Application::AddQuittingHandler([&calls] { calls.push_back(1); });
    int removed = Application::AddQuittingHandler([&calls] { calls.push_back(2); });
    int third = Application::AddQuittingHandler([&calls] { calls.push_back(3); });
    // The identifier from AddQuittingHandler is what takes a handler out again. With 2 removed, 1
    // and 3 keep their order, and the second NotifyQuitting adds nothing, so the result is {1, 3}
    // and not {1, 3, 1, 3}.
    Application::RemoveQuittingHandler(removed);

    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_TRUE(calls.empty()) << "Quit only asks; the frame loop runs the sequence";
    Application::NotifyQuitting();
    Application::NotifyQuitting();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));

    Application::RemoveQuittingHandler(first);
    Application::RemoveQuittingHandler(third);
    Application::Reset();
    EXPECT_FALSE(Application::IsQuitRequested());
}

TEST(ScreenTest, SafeAreaFollowsTheScreenUntilSet) {
    engine::Screen::Reset();
    engine::Screen::SetSize(720, 1280);
    engine::ScreenRect whole = engine::Screen::SafeArea();
    EXPECT_EQ(whole.width, 720.0f);
    EXPECT_EQ(whole.height, 1280.0f);

    // Once set, the safe area is kept as given and not scaled: doubling the screen to 1440 x 2560
    // leaves its height at 1180.
    engine::Screen::SetSafeArea({0.0f, 40.0f, 720.0f, 1180.0f});
    engine::Screen::SetSize(1440, 2560);
    EXPECT_EQ(engine::Screen::SafeArea().y, 40.0f);
    EXPECT_EQ(engine::Screen::SafeArea().height, 1180.0f);
    EXPECT_EQ(engine::Screen::Width(), 1440);
    engine::Screen::Reset();
}

} // namespace
