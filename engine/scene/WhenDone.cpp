/*
 * A null operation counts as finished; otherwise the completion callback keeps its own copy of the
 * source and finishes the task later.
 */
#include "engine/scene/WhenDone.h"

#include "engine/async/TaskCompletionSource.h"

namespace engine {

Task<> WhenDone(const std::shared_ptr<AsyncOperation>& operation) {
    TaskCompletionSource<> done;
    if (operation == nullptr || operation->IsDone()) {
        done.TrySetResult();
    } else {
        operation->Completed().Add([done](AsyncOperation&) mutable { done.TrySetResult(); });
    }
    return done.GetTask();
}

} // namespace engine
