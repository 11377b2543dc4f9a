#pragma once

#include <functional>

namespace engine::document {

/// A function an element's scheduler runs at every pass (once per frame while the element is in a
/// shown document), until its condition holds.
class ScheduledItem {
public:
    explicit ScheduledItem(std::function<void()> action) : action_(std::move(action)) {}

    /// Stops the item for good once the condition holds; checked before each run.
    ScheduledItem& Until(std::function<bool()> condition) {
        until_ = std::move(condition);
        return *this;
    }
    /// Stops the item for good.
    void Stop() { stopped_ = true; }
    /// True once the item will not run again.
    bool Done() const { return stopped_; }

    /// One pass: stops when the condition holds, else runs the function.
    void Run() {
        if (stopped_ || (until_ && until_())) {
            stopped_ = true;
            return;
        }
        action_();
    }

private:
    std::function<void()> action_;
    std::function<bool()> until_;
    bool stopped_ = false;
};

} // namespace engine::document
