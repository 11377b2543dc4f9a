/*
 * Runs the caller's work on a pthread with a chosen stack size and carries its exception back
 * through a Job on the caller's stack.
 */
#include "tests/support/SmallStack.h"

#include <pthread.h>

#include <exception>
#include <stdexcept>

namespace testing_support {

namespace {

struct Job {
    const std::function<void()>* work;
    std::exception_ptr failure;
};

void* RunJob(void* argument) {
    Job& job = *static_cast<Job*>(argument);
    try {
        (*job.work)();
    } catch (...) {
        // An exception leaving the thread's start function would end the program, so it is kept
        // for the caller.
        job.failure = std::current_exception();
    }
    return nullptr;
}

} // namespace

void RunOnSmallStack(const std::function<void()>& work, std::size_t stackBytes) {
    Job job{&work, nullptr};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackBytes);
    pthread_t thread;
    const int created = pthread_create(&thread, &attributes, RunJob, &job);
    pthread_attr_destroy(&attributes);
    if (created != 0) {
        throw std::runtime_error("Cannot start a thread with a small stack");
    }
    // The join must come before failure is read and before job goes out of scope.
    pthread_join(thread, nullptr);
    if (job.failure) {
        std::rethrow_exception(job.failure);
    }
}

} // namespace testing_support
