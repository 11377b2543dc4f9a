/*
 * Compares an analytics event with a stored name and category, both of which must accept it; a
 * predicate built from a name alone accepts any category.
 */
#include "kit/variantry/AnalyticsEventPredicate.h"

#include <utility>

namespace Tarvik::Sdk::Variantry {

AnalyticsEventPredicate::AnalyticsEventPredicate(std::string eventName)
    : _eventName(std::move(eventName)), _categoryName("*") {}

AnalyticsEventPredicate::AnalyticsEventPredicate(std::string eventName, std::string categoryName)
    : _eventName(std::move(eventName)), _categoryName(std::move(categoryName)) {}

bool AnalyticsEventPredicate::Match(const std::string& eventName, const std::string& categoryName) const {
    // Stored "win" and "*" accept ("win", "game") but not ("Win", "game").
    return (_eventName == "*" || _eventName == eventName) &&
           (_categoryName == "*" || _categoryName == categoryName);
}

} // namespace Tarvik::Sdk::Variantry
