#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "engine/jobs/JobHandle.h"

namespace engine {

/// One parallel-for: items 0 to length - 1 taken in batches by whichever thread comes next.
struct ParallelForJob {
    std::function<void(int)> body;
    int length = 0;
    int batchSize = 1;
    int batchCount = 0;
    std::atomic<int> nextBatch{0};
    std::atomic<int> batchesLeft{0};
    std::mutex mutex;
    std::condition_variable done;

    /// Takes and runs one batch; false when none is left to take.
    bool RunOneBatch();
};

/// A fixed pool of worker threads (one less than the hardware threads, at least one) that runs
/// parallel-for jobs.
class JobSystem {
public:
    /// Schedules body(i) for every i in 0 to length - 1, batchSize items at a time. The body runs on
    /// worker threads and on the thread that completes the handle, so it must only touch its own
    /// item's data. An exception from the body is logged and the item counts as done.
    static JobHandle ScheduleParallelFor(int length, int batchSize, std::function<void(int index)> body);
    /// Number of worker threads.
    static int WorkerCount();
};

} // namespace engine
