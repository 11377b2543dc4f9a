#pragma once

#include <functional>
#include <utility>

#include "engine/core/Event.h"

namespace TarvikGames::Mirrox {

/// A value that tells its subscribers when it is set. Main thread.
template <typename T>
class Observable {
public:
    /// The current value.
    const T& Value() const { return value_; }
    /// Stores the value and raises ValueChanged.
    void SetValue(T value) {
        value_ = std::move(value);
        valueChanged_.Invoke(value_);
    }
    /// Raised with the new value on every set.
    engine::Event<const T&>& ValueChanged() { return valueChanged_; }
    /// Subscribes a callback (an empty one is ignored and gives 0), calling it at once when asked.
    engine::EventHandle Subscribe(std::function<void(const T&)> callback, bool notifyOnSubscribe) {
        if (!callback) {
            return 0;
        }
        const engine::EventHandle handle = valueChanged_.Add(callback);
        if (notifyOnSubscribe) {
            callback(value_);
        }
        return handle;
    }
    /// The current value.
    operator const T&() const { return value_; }

private:
    T value_{};
    engine::Event<const T&> valueChanged_;
};

} // namespace TarvikGames::Mirrox
