#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;

/// Identifies a started routine; 0 is none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, EndOfFrame, FixedUpdate, ScaledSeconds, RealSeconds, Condition, Routine };
    Kind kind = Kind::NextFrame;
    float seconds = 0.0f;
    std::function<bool()> condition;
    RoutineHandle other;
};

/// Resumes after the Update callbacks of the next frame.
RoutineWait WaitForNextFrame();
/// Resumes at the end of the current frame (of the next one when already there).
RoutineWait WaitForEndOfFrame();
/// Resumes after the next fixed step's physics; stalls while no fixed steps run (time scale 0).
RoutineWait WaitForFixedUpdate();
/// Resumes once this many seconds of scaled time have passed, at the earliest in the next frame.
RoutineWait WaitForSeconds(float seconds);
/// Resumes once this many seconds of unscaled time have passed, at the earliest in the next frame.
RoutineWait WaitForSecondsRealtime(float seconds);
/// Goes on at once when the condition holds, else checks it after the Update callbacks of each frame.
RoutineWait WaitUntil(std::function<bool()> condition);
/// Goes on at once while the condition fails, else checks it after the Update callbacks of each frame.
RoutineWait WaitWhile(std::function<bool()> condition);

/// A coroutine run by a component: `co_await` one of the waits above, a started routine's handle, or a
/// Routine (started on the same component and waited for). Nothing else can be awaited in it.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        RoutineHandle self;

        /// Frames come from pools of reused blocks: a breaking structure starts hundreds at once.
        static void* operator new(std::size_t size);
        /// Gives a frame back to its pool.
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Awaiter {
            RoutineWait wait;
            Routine* nested = nullptr;
            bool await_ready();
            bool await_suspend(std::coroutine_handle<promise_type> handle);
            void await_resume() {}
        };
        Awaiter await_transform(RoutineWait wait) { return Awaiter{std::move(wait)}; }
        Awaiter await_transform(RoutineHandle other) {
            RoutineWait wait;
            wait.kind = RoutineWait::Kind::Routine;
            wait.other = other;
            return Awaiter{std::move(wait)};
        }
        Awaiter await_transform(Routine&& nested) {
            Awaiter awaiter{RoutineWait{}};
            awaiter.wait.kind = RoutineWait::Kind::Routine;
            awaiter.nested = &nested;
            return awaiter;
        }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    /// Destroys a routine that was never started.
    ~Routine() {
        if (handle_) {
            handle_.destroy();
        }
    }

private:
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, nullptr); }

    std::coroutine_handle<promise_type> handle_;
};

} // namespace engine
