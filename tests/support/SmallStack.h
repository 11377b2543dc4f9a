#pragma once

#include <cstddef>
#include <functional>

namespace testing_support {

/// The stack a phone gives its worker threads.
constexpr std::size_t kPhoneThreadStackBytes = 1024 * 1024;

/// Runs the work on a new thread with a stack of that size and waits for it; an exception of the work
/// is thrown again here. Running out of stack crashes the test program.
void RunOnSmallStack(const std::function<void()>& work, std::size_t stackBytes = kPhoneThreadStackBytes);

} // namespace testing_support
