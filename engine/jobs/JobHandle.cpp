/*
 * Waits by running the job's untaken batches on the calling thread, then sleeping until batches
 * taken by other threads finish.
 */
#include "engine/jobs/JobHandle.h"

#include "engine/jobs/JobSystem.h"

namespace engine {

void JobHandle::Complete() {
    if (!job_) {
        return;
    }
    while (job_->RunOneBatch()) {
    }
    std::unique_lock lock(job_->mutex);
    job_->done.wait(lock, [this] { return job_->batchesLeft.load() == 0; });
}

bool JobHandle::IsCompleted() const {
    return !job_ || job_->batchesLeft.load() == 0;
}

} // namespace engine
