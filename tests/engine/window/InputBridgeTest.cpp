/*
 * Feeds hand-made SDL events to the input bridge and checks the touches and mouse state the engine
 * then reports. The bridge turns window points, or finger fractions, measured from the top into
 * pixels measured from the bottom. Events take effect in the next frame, so the tests run one
 * before reading Input.
 */
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/window/InputBridge.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Input;
using engine::TouchPhase;

// A window of 100 x 200 points drawn at twice the density: 200 x 400 pixels.
class InputBridgeTest : public testing_support::EngineTest {
protected:
    InputBridgeTest() { bridge.SetSizes(100, 200, 200, 400); }

    void Mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        // SDL_Event is a union, so the position must be written to the member that matches the
        // event's type.
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        bridge.Feed(event);
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1, with y growing
    // downwards.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        bridge.Feed(event);
    }
    // A non-fatal check is needed here, as the fatal ones cannot be used in a function that
    // returns a value.
    engine::Touch Only() {
        EXPECT_EQ(Input::TouchCount(), 1);
        return Input::GetTouch(0);
    }

    engine::window::InputBridge bridge;
};

TEST_F(InputBridgeTest, TheLeftMouseButtonIsTheFirstFingerInPixelsFromTheBottom) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    RunFrames(1);
    engine::Touch touch = Only();
    EXPECT_EQ(touch.fingerId, engine::window::InputBridge::kMouseFinger);
    EXPECT_EQ(touch.phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(touch.x, 20.0f);
    // 20 points from the top are 40 pixels, and 400 - 40 = 360 from the bottom.
    EXPECT_FLOAT_EQ(touch.y, 360.0f);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "the press is a finger, not also a second pointer";

    Mouse(SDL_MOUSEMOTION, 40, 20);
    RunFrames(1);
    touch = Only();
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    // From x 10 to 40 is 30 points, or 60 pixels.
    EXPECT_FLOAT_EQ(touch.deltaX, 60.0f);
    EXPECT_FLOAT_EQ(Input::MouseX(), 80.0f);

    Mouse(SDL_MOUSEBUTTONUP, 40, 20);
    RunFrames(1);
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    // The ended touch stays readable for one frame and is gone in the next.
    RunFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);

    // Moving without the button only moves the mouse.
    Mouse(SDL_MOUSEMOTION, 50, 100);
    RunFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FLOAT_EQ(Input::MouseY(), 200.0f);
}

TEST_F(InputBridgeTest, TouchFingersFollowTheMouseFingerAndFocusLossCancelsAll) {
    Mouse(SDL_MOUSEBUTTONDOWN, 0, 0);
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    const engine::Touch finger = Input::GetTouch(1);
    // SDL's id 77 is not passed on: the mouse finger is down already, so this one is given number
    // 1.
    EXPECT_EQ(finger.fingerId, 1);
    EXPECT_FLOAT_EQ(finger.x, 100.0f);
    EXPECT_FLOAT_EQ(finger.y, 300.0f);

    bridge.CancelAll();
    RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);

    // An up of a finger never seen down is ignored; a new finger takes the lowest free number.
    Finger(SDL_FINGERUP, 5, 0.1f, 0.1f);
    Finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f);
    RunFrames(2);
    // Cancelling freed number 1, which the new finger takes. The stray up of id 5 leaves no touch
    // behind.
    EXPECT_EQ(Only().fingerId, 1);
}

} // namespace
