// Tween update cost: 1,000 concurrent tweens advanced once per frame. The items-per-second column
// counts tweens, so its inverse is the time per tween; the time column is per frame.

#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kTweens = 1000;

void RunFrames(benchmark::State& state, bool inSequences) {
    engine::ManualClock clock;
    engine::Engine engine(&clock);
    engine::Time::SetFixedDeltaTime(1000.0f);
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < kTweens; ++i) {
        objects.push_back(engine::GameObject::Create("tweened"));
    }
    // Endless yoyo loops keep every tween playing however long the benchmark runs.
    for (int i = 0; i < kTweens; i += inSequences ? 2 : 1) {
        engine::Transform& transform = objects[i]->GetTransform();
        if (inSequences) {
            engine::Sequence sequence = engine::Tweens::CreateSequence();
            sequence.Append(engine::DOLocalJump(transform, {1, 0, 0}, 1.5f, 1, 0.5f))
                .Join(engine::DOLocalRotateQuaternion(objects[i + 1]->GetTransform(),
                                                      engine::Quaternion::Euler(0, 90, 0), 0.5f));
            sequence.SetLoops(-1, engine::LoopType::Yoyo);
        } else {
            engine::DOMove(transform, {10, 0, 0}, 1.0f)
                .SetEase(engine::Ease::OutQuad)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
    engine.Frame(1.0f / 60.0f);
    for (auto _ : state) {
        engine.Frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}

void BM_Frame1000Moves(benchmark::State& state) {
    RunFrames(state, false);
}
void BM_Frame1000TweensIn500Sequences(benchmark::State& state) {
    RunFrames(state, true);
}

BENCHMARK(BM_Frame1000Moves)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_Frame1000TweensIn500Sequences)->Unit(benchmark::kNanosecond);

} // namespace
