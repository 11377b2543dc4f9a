/*
 * Splits a loop into batches that threads claim by bumping an atomic counter. ScheduleParallelFor
 * fills in a job and queues it on a pool created at first use. Workers share the front job until
 * it has no batch to claim, then drop it. A claimed batch is not yet a finished one, so completion
 * is judged by batchesLeft, not by nextBatch or the queue.
 */
#include "engine/jobs/JobSystem.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

class Pool {
public:
    Pool() {
        // hardware_concurrency may return 0, which would give -1 here; the lower limit still
        // starts one worker.
        int count = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
        for (int i = 0; i < count; ++i) {
            workers_.emplace_back([this] { Work(); });
        }
    }

    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& worker : workers_) {
            worker.join();
        }
    }

    void Push(std::shared_ptr<ParallelForJob> job) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(job));
        }
        wake_.notify_all();
    }

    int Size() const { return static_cast<int>(workers_.size()); }

private:
    void Work() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                return;
            }
            // The job stays queued so that other workers can join it; this shared pointer keeps it
            // alive while unlocked.
            std::shared_ptr<ParallelForJob> job = queue_.front();
            lock.unlock();
            bool ranOne = job->RunOneBatch();
            lock.lock();
            // A job with no batch left to take leaves the queue; others may still be running its last ones.
            if (!ranOne && !queue_.empty() && queue_.front() == job) {
                queue_.pop_front();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<ParallelForJob>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

Pool& Workers() {
    static Pool pool;
    return pool;
}

} // namespace

bool ParallelForJob::RunOneBatch() {
    int batch = nextBatch.fetch_add(1);
    if (batch >= batchCount) {
        return false;
    }
    int begin = batch * batchSize;
    int end = std::min(length, begin + batchSize);
    for (int i = begin; i < end; ++i) {
        try {
            body(i);
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Exception(std::string_view("JobSystem: unknown exception in a job item"));
        }
    }
    if (batchesLeft.fetch_sub(1) == 1) {
        // Taking the mutex keeps the notification from falling between a waiter's check of
        // batchesLeft and its sleep.
        std::lock_guard lock(mutex);
        done.notify_all();
    }
    return true;
}

JobHandle JobSystem::ScheduleParallelFor(int length, int batchSize, std::function<void(int index)> body) {
    if (length <= 0) {
        return JobHandle();
    }
    if (batchSize <= 0) {
        Log::Format(LogLevel::Warning, "JobSystem: batch size {} is not positive; using 1", batchSize);
        batchSize = 1;
    }
    auto job = std::make_shared<ParallelForJob>();
    job->body = std::move(body);
    job->length = length;
    job->batchSize = batchSize;
    // Rounds up without overflowing: length 10 in batches of 4 gives 9 / 4 + 1 = 3, the last one
    // holding 2 items.
    job->batchCount = (length - 1) / batchSize + 1;
    job->batchesLeft = job->batchCount;
    // Every field must be set by now, since a worker may start on the job at once.
    Workers().Push(job);
    return JobHandle(job);
}

int JobSystem::WorkerCount() {
    return Workers().Size();
}

} // namespace engine
