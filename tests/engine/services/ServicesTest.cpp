/*
 * Exercises service classes that keep their state in static members: notifications, review
 * requests, haptics and analytics. Each test resets a service, sets the answers it should give
 * where needed, makes calls and reads back what was recorded. Since that state is shared by the
 * whole process, a test resets it again at the end so that later tests do not see its records.
 */
#include <gtest/gtest.h>

#include "engine/services/AnalyticsService.h"
#include "engine/services/Haptics.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/Review.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;

TEST(LocalNotificationsTest, SchedulesCancelsAndAnswersThePermission) {
    LocalNotifications::Reset();
    LocalNotifications::SetPermissionAnswer(PermissionStatus::DeniedDontAskAgain);
    PermissionStatus answer = PermissionStatus::NotRequested;
    // The callback writes to a local by reference. The check on the next line works because the
    // answer arrives before RequestPermission returns, not at a later frame.
    LocalNotifications::RequestPermission([&answer](PermissionStatus status) { answer = status; });
    EXPECT_EQ(answer, PermissionStatus::DeniedDontAskAgain);
    EXPECT_EQ(LocalNotifications::PermissionRequestCount(), 1);

    Notification reminder{
        "title", "text", "icon_1", "icon_0", "From Notification", DateTime(2025, 1, 2, 19, 0, 0)};
    int first = LocalNotifications::Schedule(reminder);
    // Moves the local reminder from 2 to 3 January, so the fire time checked below shows that the
    // second schedule used the changed value.
    reminder.fireTime = reminder.fireTime.AddDays(1);
    int second = LocalNotifications::Schedule(reminder);
    LocalNotifications::Cancel(first);
    // No notification has the id 99, yet the cancellation is recorded like any other.
    LocalNotifications::Cancel(99);
    int third = LocalNotifications::Schedule(reminder);

    EXPECT_EQ(first, 1);
    EXPECT_EQ(third, 3) << "ids are never reused";
    auto scheduled = LocalNotifications::Scheduled();
    // Three were scheduled and the first was cancelled, so the second is now at index 0.
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].id, second);
    EXPECT_EQ(scheduled[0].notification.fireTime, DateTime(2025, 1, 3, 19, 0, 0));
    EXPECT_EQ(scheduled[0].notification.data, "From Notification");
    EXPECT_EQ(LocalNotifications::Cancelled(), (std::vector<int>{first, 99}));
    LocalNotifications::Reset();
}

TEST(ReviewTest, RequestAndLaunchGiveTheirSetErrors) {
    Review::Reset();
    ReviewRequest ok = Review::RequestReviewFlow();
    EXPECT_EQ(ok.error, ReviewErrorCode::NoError);
    EXPECT_EQ(Review::LaunchReviewFlow(ok.reviewInfo), ReviewErrorCode::NoError);

    Review::SetLaunchError(ReviewErrorCode::ServiceUnavailable);
    // The request still succeeds; only the launch gives the error that was set.
    EXPECT_EQ(Review::LaunchReviewFlow(Review::RequestReviewFlow().reviewInfo),
              ReviewErrorCode::ServiceUnavailable);

    Review::SetRequestError(ReviewErrorCode::NetworkError);
    ReviewRequest failed = Review::RequestReviewFlow();
    EXPECT_EQ(failed.error, ReviewErrorCode::NetworkError);
    EXPECT_STREQ(ReviewErrorCodeName(failed.error), "NetworkError");
    // Created just before the last launch, so the one error counted belongs to that call.
    testing_support::LogCapture log;
    // The info of a failed request is refused as InvalidRequest, although ServiceUnavailable is
    // still set as the launch error.
    EXPECT_EQ(Review::LaunchReviewFlow(failed.reviewInfo), ReviewErrorCode::InvalidRequest);
    EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
    // Requests and launches that fail count as well: one successful pair, one with a launch error
    // and one with a request error make three of each.
    EXPECT_EQ(Review::RequestCount(), 3);
    EXPECT_EQ(Review::LaunchCount(), 3);
    Review::Reset();
}

TEST(RecordingServicesTest, HapticsAndAnalyticsRecordWhatTheyAreAsked) {
    Haptics::Reset();
    Haptics::Initialize();
    Haptics::PlayPreset(HapticPreset::Selection);
    Haptics::PlayPreset(HapticPreset::LightImpact);
    EXPECT_TRUE(Haptics::IsInitialized());
    EXPECT_EQ(Haptics::Played(),
              (std::vector<HapticPreset>{HapticPreset::Selection, HapticPreset::LightImpact}));
    Haptics::Reset();

    AnalyticsService::Reset();
    AnalyticsService::SendDesignEvent("Start:3");
    AnalyticsService::SendDesignEvent("Score", 2.5f);
    AnalyticsService::SendProgressionEvent(ProgressionStatus::Complete, "Level", "4");
    AnalyticsService::SendResourceEvent(ResourceFlow::Sink, "Cash", 50.0f, "Upgrade", "Power");
    AnalyticsService::SendErrorEvent(ErrorSeverity::Error, "NetworkError");
    AnalyticsService::SendAdEvent(AdAction::Show, AdType::RewardedVideo, "TARVIK", "garage");

    ASSERT_EQ(AnalyticsService::DesignEvents().size(), 2u);
    EXPECT_EQ(AnalyticsService::DesignEvents()[0].name, "Start:3");
    // An event sent without a value stores an empty optional, which keeps it distinct from a value
    // of 0.
    EXPECT_FALSE(AnalyticsService::DesignEvents()[0].value.has_value());
    EXPECT_EQ(AnalyticsService::DesignEvents()[1].value, 2.5f);
    // Unlike operator[], at throws on an empty list, so a missing record fails the test instead of
    // reading out of bounds.
    EXPECT_EQ(AnalyticsService::ProgressionEvents().at(0).progression02, "4");
    EXPECT_EQ(AnalyticsService::ResourceEvents().at(0).itemId, "Power");
    EXPECT_EQ(AnalyticsService::ErrorEvents().at(0).message, "NetworkError");
    EXPECT_EQ(AnalyticsService::AdEvents().at(0).placement, "garage");
    EXPECT_EQ(AnalyticsService::AdEvents().at(0).type, AdType::RewardedVideo);
    AnalyticsService::Reset();
    EXPECT_TRUE(AnalyticsService::DesignEvents().empty());
}

} // namespace
