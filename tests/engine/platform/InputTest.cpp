/*
 * Feeds touch and mouse events into the static Input state and checks what each frame reports.
 * Events are queued when injected and take effect in NewFrame, so a test reads the state after
 * calling it. Moves of a finger within a frame are merged, but a change of phase waits for a frame
 * of its own. The fixture resets Input before and after each test because the state is shared.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Input;
using engine::TouchPhase;

class InputTest : public testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, TouchGoesThroughItsPhasesOneFrameAtATime) {
    Input::PressTouch(3, 10.0f, 20.0f);
    EXPECT_EQ(Input::TouchCount(), 0) << "events wait for the next frame";

    Input::NewFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).x, 10.0f);

    // The delta compares with the previous frame, not with the previous event: from (10, 20) to
    // (16, 30) it is (6, 10), although the last move alone was (1, 12).
    Input::MoveTouch(3, 15.0f, 18.0f);
    Input::MoveTouch(3, 16.0f, 30.0f);
    Input::NewFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaX, 6.0f) << "moves within a frame add up";
    EXPECT_EQ(Input::GetTouch(0).deltaY, 10.0f);
    EXPECT_EQ(Input::GetTouch(0).y, 30.0f);

    Input::NewFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaX, 0.0f);

    Input::ReleaseTouch(3);
    Input::NewFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::NewFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, EventsBetweenTwoFramesStillShowEveryPhase) {
    // A tap, a drag and a cancel all injected before the first frame.
    Input::PressTouch(0, 1.0f, 1.0f);
    Input::MoveTouch(0, 5.0f, 1.0f);
    Input::ReleaseTouch(0);
    Input::PressTouch(0, 7.0f, 7.0f);
    Input::CancelTouch(0);

    std::vector<TouchPhase> phases;
    // The five events take one frame each, although all were there before the first. The sixth
    // frame must find no touch, since the canceled finger is gone once its phase has been shown.
    for (int frame = 0; frame < 6; ++frame) {
        Input::NewFrame();
        if (Input::TouchCount() == 1) {
            phases.push_back(Input::GetTouch(0).phase);
        } else {
            EXPECT_EQ(Input::TouchCount(), 0);
        }
    }
    std::vector<TouchPhase> expected = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                        TouchPhase::Began, TouchPhase::Canceled};
    EXPECT_EQ(phases, expected);
}

TEST_F(InputTest, FingersAreIndependentAndStrayEventsAreHarmless) {
    testing_support::LogCapture log;
    Input::PressTouch(1, 0.0f, 0.0f);
    Input::PressTouch(2, 5.0f, 5.0f);
    Input::MoveTouch(9, 1.0f, 1.0f); // no such finger
    Input::ReleaseTouch(9);
    Input::NewFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    // The second press is dropped whole, including its position, so finger 1 counts as Stationary
    // and not as Began or Moved.
    Input::PressTouch(1, 3.0f, 3.0f); // already down
    Input::ReleaseTouch(2);
    Input::NewFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(log.Count("Input: finger 1 pressed while already down; ignored"), 1);

    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
    EXPECT_EQ(log.Count("Input: touch index 5 out of range (touch count 2)"), 1);
}

TEST_F(InputTest, MouseButtonEdgesAndPosition) {
    Input::MoveMouse(100.0f, 200.0f);
    Input::PressMouseButton(0);
    Input::ReleaseMouseButton(0); // a click between two frames
    Input::NewFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MouseX(), 100.0f);
    EXPECT_EQ(Input::MouseY(), 200.0f);

    // The release was queued before the first frame but shows here, one frame after the press, so
    // a fast click is down for one whole frame.
    Input::NewFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    Input::NewFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(1));

    testing_support::LogCapture log;
    Input::PressMouseButton(7);
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_EQ(log.Count("Input: no mouse button 7"), 1);
}

} // namespace
