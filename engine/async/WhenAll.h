#pragma once

#include <exception>
#include <stdexcept>
#include <vector>

#include "engine/async/Task.h"

namespace engine {

/// The failures of several tasks, in the order of the tasks.
class AggregateException : public std::runtime_error {
public:
    explicit AggregateException(std::vector<std::exception_ptr> errors);
    /// Every failure (cancellations included), first task first.
    const std::vector<std::exception_ptr>& Errors() const { return errors_; }

private:
    std::vector<std::exception_ptr> errors_;
};

/// Completes once every task has finished, successfully or not; when any failed, it fails with an
/// AggregateException holding all the failures.
Task<> WhenAll(std::vector<Task<>> tasks);

} // namespace engine
