#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/MainThreadQueue.h"

namespace engine {

class AsyncScheduler;
template <typename T>
class TaskCompletionSource;

/// Shared state of a task: its outcome and the coroutines waiting for it. Completed once; safe to
/// complete from any thread.
class TaskStateBase {
public:
    /// A suspended coroutine waiting for the task, and the main-thread queue it must resume through.
    struct Continuation {
        std::coroutine_handle<> frame;
        std::shared_ptr<MainThreadQueue> queue;
    };

    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    /// Logs an exception that nobody awaited.
    virtual ~TaskStateBase();

    /// True once the task has a result, an exception or was canceled.
    bool IsCompleted() const;
    /// Registers a waiting coroutine; false when the task is already complete.
    bool AddContinuation(Continuation* continuation);
    /// Drops a registration (a waiting coroutine that is destroyed).
    void RemoveContinuation(Continuation* continuation);
    /// Rethrows the task's exception, which counts as awaited from then on.
    void RethrowIfFailed();

protected:
    /// Completes the task unless it already is; `store` keeps the value under the lock.
    template <typename Store>
    bool Complete(std::exception_ptr error, Store&& store) {
        std::vector<Continuation> waiting;
        {
            std::lock_guard lock(mutex_);
            if (completed_) {
                return false;
            }
            store();
            error_ = std::move(error);
            completed_ = true;
            for (Continuation* continuation : continuations_) {
                waiting.push_back(*continuation);
            }
            continuations_.clear();
        }
        for (Continuation& continuation : waiting) {
            Resume(continuation);
        }
        return true;
    }

private:
    static void Resume(const Continuation& continuation);

    mutable std::mutex mutex_;
    std::vector<Continuation*> continuations_;
    std::exception_ptr error_;
    bool completed_ = false;
    bool observed_ = false;
};

/// The typed state: holds the value once the task succeeded.
template <typename T>
class TaskState final : public TaskStateBase {
public:
    struct Nothing {};
    using Stored = std::conditional_t<std::is_void_v<T>, Nothing, T>;

    /// Completes with a value (nothing for void); false when already complete.
    bool SetValue(Stored value) {
        return Complete(nullptr, [&] { value_.emplace(std::move(value)); });
    }
    /// Completes with an exception; false when already complete.
    bool SetError(std::exception_ptr error) {
        return Complete(std::move(error), [] {});
    }
    /// The value, or the exception rethrown; only once complete.
    T Get() {
        RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) {
            return *value_;
        }
    }

private:
    std::optional<Stored> value_;
};

namespace detail {
/// Keeps a task coroutine known to the current engine, which destroys it should the engine end first.
AsyncScheduler* TrackFrame(std::coroutine_handle<> frame);
void UntrackFrame(AsyncScheduler* scheduler, std::coroutine_handle<> frame);
} // namespace detail

/// Waits for a task's state inside a coroutine.
template <typename T>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : state_(std::move(state)) {}
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;
    ~TaskAwaiter() { state_->RemoveContinuation(&continuation_); }

    bool await_ready() const { return state_->IsCompleted(); }
    bool await_suspend(std::coroutine_handle<> frame) {
        continuation_.frame = frame;
        continuation_.queue = MainThreadQueue::Current();
        return state_->AddContinuation(&continuation_);
    }
    T await_resume() { return state_->Get(); }

private:
    std::shared_ptr<TaskState<T>> state_;
    TaskStateBase::Continuation continuation_;
};

/// An asynchronous method: starts at once, runs until its first wait, resumes on the main thread, and
/// keeps running when every handle to it is dropped. `co_await` it for its value or its exception.
template <typename T = void>
class Task {
public:
    class promise_type;

    /// True once it finished, failed or was canceled.
    bool IsCompleted() const { return state_->IsCompleted(); }
    TaskAwaiter<T> operator co_await() const { return TaskAwaiter<T>(state_); }

private:
    friend class TaskCompletionSource<T>;
    template <typename, typename>
    friend class TaskPromiseBase;
    explicit Task(std::shared_ptr<TaskState<T>> state) : state_(std::move(state)) {}
    std::shared_ptr<TaskState<T>> state_;
};

/// The parts of a task's promise shared by Task<T> and Task<>.
template <typename T, typename Promise>
class TaskPromiseBase {
public:
    TaskPromiseBase() = default;
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
    ~TaskPromiseBase() { detail::UntrackFrame(scheduler_, frame_); }

    Task<T> get_return_object() {
        frame_ = std::coroutine_handle<Promise>::from_promise(static_cast<Promise&>(*this));
        scheduler_ = detail::TrackFrame(frame_);
        return Task<T>(state_);
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() { error_ = std::current_exception(); }

    /// Destroys the finished frame first, then completes the task, so waiters never see a live frame.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<Promise> frame) noexcept {
            TaskPromiseBase& promise = frame.promise();
            std::shared_ptr<TaskState<T>> state = std::move(promise.state_);
            std::exception_ptr error = std::move(promise.error_);
            std::optional<typename TaskState<T>::Stored> value = std::move(promise.value_);
            frame.destroy();
            if (error) {
                state->SetError(std::move(error));
            } else {
                state->SetValue(std::move(*value));
            }
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

protected:
    std::optional<typename TaskState<T>::Stored> value_;

private:
    std::shared_ptr<TaskState<T>> state_ = std::make_shared<TaskState<T>>();
    std::exception_ptr error_;
    std::coroutine_handle<> frame_;
    AsyncScheduler* scheduler_ = nullptr;
};

template <typename T>
class Task<T>::promise_type : public TaskPromiseBase<T, typename Task<T>::promise_type> {
public:
    void return_value(T value) { this->value_.emplace(std::move(value)); }
};

template <>
class Task<void>::promise_type : public TaskPromiseBase<void, Task<void>::promise_type> {
public:
    void return_void() { value_.emplace(); }
};

} // namespace engine
