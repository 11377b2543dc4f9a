#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/AnimationEventDispatch.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/serialization/Types.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::AnimationEvent;
using engine::GameObject;

// Names longer than a string keeps in place, as screens' part paths are.
const char* kOuterPath = "Panel/Header/Title Text Background";
const char* kInnerPath = "Panel/Footer/Next Day Button Glow";

// Takes its text by reference, as a screen's part switch does; may send another text event from inside.
class PartSwitch : public engine::Behaviour {
public:
    static void Declare(engine::Declaration<PartSwitch>& d) {
        d.Operation("ShowPart", &PartSwitch::ShowPart);
    }
    void ShowPart(const std::string& path) {
        if (inner != nullptr) {
            const AnimationEvent* next = inner;
            inner = nullptr;
            engine::DispatchAnimationEvent(GetGameObject(), *next);
        }
        // Written into room made beforehand, so that the receiver itself allocates nothing.
        seen[count++] = path;
    }
    const AnimationEvent* inner = nullptr;
    std::vector<std::string> seen;
    std::size_t count = 0;
};

class AnimationEventDispatchTest : public testing_support::EngineTest {
protected:
    AnimationEventDispatchTest() {
        engine::Types::Register<PartSwitch>("PartSwitch");
        receiver = GameObject::Create("screen")->AddComponent<PartSwitch>();
        receiver->seen.assign(kEvents + 1, std::string(kOuterPath).append(kInnerPath));
        outer.functionName = "ShowPart";
        outer.stringParameter = kOuterPath;
        inner.functionName = "ShowPart";
        inner.stringParameter = kInnerPath;
    }
    static constexpr int kEvents = 20;
    PartSwitch* receiver = nullptr;
    AnimationEvent outer;
    AnimationEvent inner;
};

// A screen's clips fire text events every few frames: once the first has been delivered, the next ones
// reach their receiver without a copy of their text on the heap.
TEST_F(AnimationEventDispatchTest, TextEventsAllocateNothingOnceTheFirstWasDelivered) {
    engine::DispatchAnimationEvent(receiver->GetGameObject(), outer);
    const std::int64_t before = engine::AllocationCounter::Total();
    for (int i = 0; i < kEvents; ++i) {
        engine::DispatchAnimationEvent(receiver->GetGameObject(), outer);
    }
    EXPECT_EQ(engine::AllocationCounter::Total() - before, 0);
    EXPECT_EQ(receiver->count, static_cast<std::size_t>(kEvents + 1));
    EXPECT_EQ(receiver->seen, std::vector<std::string>(kEvents + 1, kOuterPath));
}

// An event sent from inside a receiver has a text of its own: the outer receiver's text is left as it was.
TEST_F(AnimationEventDispatchTest, AnEventSentFromInsideAReceiverKeepsBothTexts) {
    receiver->inner = &inner;
    engine::DispatchAnimationEvent(receiver->GetGameObject(), outer);
    receiver->seen.resize(receiver->count);
    EXPECT_EQ(receiver->seen, (std::vector<std::string>{kInnerPath, kOuterPath}));
}

} // namespace
