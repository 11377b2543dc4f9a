#pragma once

#include <exception>
#include <memory>
#include <type_traits>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace engine {

/// A task completed by hand. The first result, exception or cancellation wins; later ones are refused.
/// Copies share the task; complete from any thread (awaiters resume on the main thread).
template <typename T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<TaskState<T>>()) {}

    /// The task this source completes.
    Task<T> GetTask() const { return Task<T>(state_); }
    /// Completes with a value; false when already complete.
    template <typename U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) { return state_->SetValue(std::move(value)); }
    /// Completes a task without value; false when already complete.
    bool TrySetResult() requires std::is_void_v<T> { return state_->SetValue({}); }
    /// Fails the task; awaiting it rethrows the exception. False when already complete.
    bool TrySetException(std::exception_ptr error) { return state_->SetError(std::move(error)); }
    /// Cancels the task; awaiting it throws OperationCanceled. False when already complete.
    bool TrySetCanceled() { return state_->SetError(std::make_exception_ptr(OperationCanceled())); }

private:
    std::shared_ptr<TaskState<T>> state_;
};

} // namespace engine
