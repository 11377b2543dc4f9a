#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

/// One stored value: an int, a float or a string.
using PrefsValue = std::variant<int, float, std::string>;

/// What changed since the last save: when deleteAll is set every key went first; then each key in
/// keys holds its new value, or nothing when it was deleted.
struct PrefsChanges {
    bool deleteAll = false;
    std::map<std::string, std::optional<PrefsValue>> keys;
};

/// Where Prefs keeps its values between runs. Prefs calls a store from one thread at a time.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;
    /// Every saved key and value.
    virtual std::map<std::string, PrefsValue> Load() = 0;
    /// Applies the changes all together or not at all; false (after logging why) when nothing was
    /// written.
    virtual bool Write(const PrefsChanges& changes) = 0;
};

} // namespace engine
