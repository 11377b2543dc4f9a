#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIParticleSystem.h"
#include "tests/engine/ui/UITest.h"

namespace ui_tests {
namespace {

using namespace engine;

class PayoutParticlesTest : public UITest {
protected:
    PayoutParticlesTest() {
        GameObject* canvas = MakeCanvas("Canvas");
        counter =
            MakeImage("Counter", *canvas, Vector2(400, 900), Vector2(50, 50))->GetComponent<RectTransform>();
        GameObject* emitter = MakeImage("Coins", *canvas, Vector2::Zero(), Vector2(10, 10));
        coins = emitter->AddComponent<UIParticleSystem>();
        coins->SetTarget(counter);
        coins->SetFlightTime(0.5f);
        coins->SetArrivalInterval(0.1f);
        // The currency bar's pay-down: each landing coin credits its share of what is outstanding.
        coins->OnParticleFinished().Add([this] {
            const int held = coins->ParticleCount();
            const float amount = held == 0 ? outstanding : outstanding / static_cast<float>(held);
            outstanding -= amount;
            credited.push_back(amount);
        });
    }

    RectTransform* counter = nullptr;
    UIParticleSystem* coins = nullptr;
    float outstanding = 0.0f;
    std::vector<float> credited;
};

TEST_F(PayoutParticlesTest, EachArrivalCreditsItsShareAndTheLastTakesTheRest) {
    outstanding = 100.0f;
    coins->SetBurstCount(4);
    coins->GetComponent<RectTransform>()->SetScreenPosition(Vector2(100, 100));
    coins->Play();
    EXPECT_EQ(coins->ParticleCount(), 4);
    EXPECT_EQ(coins->Particles()[0].position, Vector2(100, 100));

    RunFrames(20, 0.02f); // 0.4 s: none has landed yet
    EXPECT_TRUE(credited.empty());
    RunFrames(6, 0.02f); // 0.52 s: the first has landed
    EXPECT_EQ(credited, (std::vector<float>{25.0f}));
    EXPECT_EQ(coins->ParticleCount(), 3);
    RunFrames(25, 0.02f); // 1.02 s: all have landed, one after another
    EXPECT_EQ(credited, (std::vector<float>{25.0f, 25.0f, 25.0f, 25.0f}));
    EXPECT_EQ(coins->ParticleCount(), 0);
    EXPECT_FLOAT_EQ(outstanding, 0.0f);
}

TEST_F(PayoutParticlesTest, ParticlesFlyToTheTargetAndLandTogetherWhenDue) {
    outstanding = 90.0f;
    coins->SetArrivalInterval(0.0f);
    coins->SetBurstCount(3);
    coins->Play();
    RunFrames(20, 0.02f);
    // On their way, heading for the counter's centre.
    const Vector2 target = counter->ScreenPosition();
    for (const auto& particle : coins->Particles()) {
        EXPECT_LT(Vector2::Distance(particle.position, target), Vector2::Distance(particle.start, target));
    }
    RunFrames(6, 0.02f);
    // Three in one frame: each still counts while it is raised, so the shares add up.
    EXPECT_EQ(credited, (std::vector<float>{30.0f, 30.0f, 30.0f}));
}

TEST_F(PayoutParticlesTest, FrozenAtTimeScaleZeroAndEmptyBursts) {
    coins->SetBurstCount(0);
    coins->Play();
    EXPECT_EQ(coins->ParticleCount(), 0);
    coins->SetBurstCount(2);
    coins->Play();
    Time::SetTimeScale(0.0f);
    RunFrames(100, 0.02f);
    EXPECT_EQ(coins->ParticleCount(), 2);
    Time::SetTimeScale(1.0f);
    RunFrames(40, 0.02f);
    EXPECT_EQ(coins->ParticleCount(), 0);
    EXPECT_EQ(credited.size(), 2u);
}

} // namespace
} // namespace ui_tests
