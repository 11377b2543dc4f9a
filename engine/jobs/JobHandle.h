#pragma once

#include <memory>

namespace engine {

struct ParallelForJob;

/// A scheduled job. Complete waits for it; the waiting thread helps with the work.
class JobHandle {
public:
    /// A handle of no job: already complete.
    JobHandle() = default;
    explicit JobHandle(std::shared_ptr<ParallelForJob> job) : job_(std::move(job)) {}

    /// Returns once every item of the job has run.
    void Complete();
    /// True once every item of the job has run.
    bool IsCompleted() const;

private:
    std::shared_ptr<ParallelForJob> job_;
};

} // namespace engine
