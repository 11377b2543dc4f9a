#pragma once

#include <string>

namespace Tarvik::Sdk::Variantry {

/// Which analytics events may change the player's segments: an event name and a category, each either
/// exact text or "*" for any.
class AnalyticsEventPredicate {
public:
    /// A predicate on the event name in any category.
    explicit AnalyticsEventPredicate(std::string eventName);
    /// A predicate on the event name and the category.
    AnalyticsEventPredicate(std::string eventName, std::string categoryName);

    /// True when both the name and the category match (exact, case-sensitive; "*" only on this side).
    bool Match(const std::string& eventName, const std::string& categoryName) const;
    /// The event name or "*".
    const std::string& EventName() const { return _eventName; }
    /// The category or "*".
    const std::string& CategoryName() const { return _categoryName; }

    bool operator==(const AnalyticsEventPredicate&) const = default;

private:
    std::string _eventName;
    std::string _categoryName;
};

} // namespace Tarvik::Sdk::Variantry
