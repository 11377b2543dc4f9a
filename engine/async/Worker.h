#pragma once

#include <exception>
#include <type_traits>
#include <utility>

#include "engine/async/AsyncScheduler.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Log.h"

namespace engine {

/// Runs plain work on a worker thread; awaiting the task gives its result (or exception) back on the
/// main thread in the frame after it finished. Work whose token is canceled before it starts does not
/// run and the task is canceled, and so is work that fails once its token is canceled. The work must not
/// touch engine objects.
template <typename Work>
Task<std::invoke_result_t<Work&>> RunOnWorker(Work work, CancellationToken token = {}) {
    using Result = std::invoke_result_t<Work&>;
    TaskCompletionSource<Result> source;
    AsyncScheduler* scheduler = AsyncScheduler::Current();
    if (scheduler == nullptr) {
        Log::Error("RunOnWorker called without an engine");
        source.TrySetCanceled();
        return source.GetTask();
    }
    scheduler->RunOnWorkerThread([source, work = std::move(work), token]() mutable {
        if (token.IsCancellationRequested()) {
            source.TrySetCanceled();
            return;
        }
        try {
            if constexpr (std::is_void_v<Result>) {
                work();
                source.TrySetResult();
            } else {
                source.TrySetResult(work());
            }
        } catch (...) {
            // Work given up on through its token ends canceled: what it threw then is no fault.
            if (token.IsCancellationRequested()) {
                source.TrySetCanceled();
            } else {
                source.TrySetException(std::current_exception());
            }
        }
    });
    return source.GetTask();
}

} // namespace engine
