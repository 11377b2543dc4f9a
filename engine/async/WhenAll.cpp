/*
 * Awaits a list of tasks in order and gathers their failures into one exception.
 */
#include "engine/async/WhenAll.h"

#include <string>

namespace engine {

namespace {

std::string Describe(const std::vector<std::exception_ptr>& errors) {
    std::string text = "One or more errors occurred.";
    for (const std::exception_ptr& error : errors) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            text += std::string(" (") + e.what() + ")";
        } catch (...) {
            text += " (unknown exception)";
        }
    }
    return text;
}

} // namespace

// The base is initialized before errors_, so Describe reads the list before it is moved.
AggregateException::AggregateException(std::vector<std::exception_ptr> errors)
    : std::runtime_error(Describe(errors)), errors_(std::move(errors)) {}

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::vector<std::exception_ptr> errors;
    // Tasks start when created, so awaiting them in turn does not run them in turn: timed waits of
    // 3, 1 and 2 seconds take about 3 together, not 6.
    for (const Task<>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            errors.push_back(std::current_exception());
        }
    }
    if (!errors.empty()) {
        throw AggregateException(std::move(errors));
    }
}

} // namespace engine
