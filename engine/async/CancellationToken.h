#pragma once

#include <atomic>
#include <memory>
#include <stdexcept>

namespace engine {

/// What awaiting a canceled task throws.
class OperationCanceled : public std::runtime_error {
public:
    OperationCanceled() : std::runtime_error("The operation was canceled.") {}
};

/// Tells work that it should stop. A default token is never canceled. Safe to read from any thread.
class CancellationToken {
public:
    CancellationToken() = default;
    /// True once the source has been canceled.
    bool IsCancellationRequested() const { return flag_ != nullptr && flag_->load(); }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<std::atomic<bool>> flag) : flag_(std::move(flag)) {}
    std::shared_ptr<std::atomic<bool>> flag_;
};

/// Cancels the tokens it hands out; copies share the same state. Cancel from any thread.
class CancellationSource {
public:
    CancellationSource() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
    /// Cancels every token of this source; a second call does nothing.
    void Cancel() { flag_->store(true); }
    /// True once canceled.
    bool IsCancellationRequested() const { return flag_->load(); }
    /// A token that follows this source.
    CancellationToken Token() const { return CancellationToken(flag_); }

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

} // namespace engine
