/*
 * Holds the playing tweens and advances them once per frame through an engine hook. Update moves
 * each core by the frame's time, kills those that finish and only then removes the dead ones.
 * Callbacks may add or kill tweens while a loop runs, so the loops go by index up to a count taken
 * beforehand.
 */
#include "engine/tween/TweenManager.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
    // The hook captures `this`, so the destructor has to remove it.
    hook_ = engine_.AddHook(FramePhase::AfterUpdate, kHookOrder, [this] { Update(); });
}

TweenManager::~TweenManager() {
    engine_.RemoveHook(hook_);
}

TweenManager* TweenManager::Current() {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Log::Error("Tweens need a running engine");
        return nullptr;
    }
    return &engine->GetService<TweenManager>();
}

Tween TweenManager::Play(std::shared_ptr<TweenCore> core) {
    playing_.push_back(core);
    return Tween(std::move(core));
}

void TweenManager::Update() {
    const TimeState& time = engine_.GetTimeState();
    // Tweens made by callbacks during this update start with the next one.
    const std::size_t count = playing_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, not a reference: a callback that plays a new tween can make the vector
        // reallocate.
        std::shared_ptr<TweenCore> core = playing_[i];
        // A tween in a sequence is moved by the sequence's own Goto; advancing it here too would
        // move it twice.
        if (core->killed || core->inSequence) {
            continue;
        }
        try {
            if (core->hasTarget && !core->target) {
                // A lost target triggers the kill callback but not the completion callback.
                core->Kill();
                continue;
            }
            core->Goto(core->position + (core->unscaled ? time.unscaledDeltaTime : time.deltaTime));
            if (core->complete) {
                core->Kill();
            }
        } catch (const std::exception& e) {
            // A throwing callback ends its own tween, and the loop goes on with the others.
            Log::Exception(e);
            core->Kill();
        }
    }
    // Tweens that joined a sequence leave the list too, as the sequence's children now hold them.
    std::erase_if(playing_,
                  [](const std::shared_ptr<TweenCore>& core) { return core->killed || core->inSequence; });
}

int TweenManager::KillAll(bool complete) {
    // Tweens that callbacks make during the kill are not part of it.
    const std::size_t count = playing_.size();
    int killed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> core = playing_[i];
        if (core->killed || core->inSequence) {
            continue;
        }
        ++killed;
        if (complete) {
            core->Complete();
        }
        core->Kill();
    }
    return killed;
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (const std::shared_ptr<TweenCore>& core : playing_) {
        // Killed tweens stay in the list until the next update, so its size would count too many.
        count += core->killed || core->inSequence ? 0 : 1;
    }
    return count;
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    if (tweens < 0 || sequences < 0) {
        Log::Warning("Tween capacity cannot be negative");
        return;
    }
    // Tweens and sequences share one list, so 200 and 50 reserve 250 places.
    playing_.reserve(static_cast<std::size_t>(tweens) + static_cast<std::size_t>(sequences));
}

} // namespace engine
