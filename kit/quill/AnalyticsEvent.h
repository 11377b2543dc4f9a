#pragma once

#include <string>

#include "kit/configuration/Json.h"

namespace TarvikGames {

/// One analytics event of the kit: its name, its category and its payload.
struct AnalyticsEvent {
    /// A new event with a fresh id.
    AnalyticsEvent(std::string eventCategory, std::string eventName,
                   Tarvik::Sdk::Configuration::Json parameters = Tarvik::Sdk::Configuration::Json::object());

    std::string EventId;
    std::string EventCategory;
    std::string EventName;
    /// The event's own values, under underscore-case names.
    Tarvik::Sdk::Configuration::Json Parameters;
    /// Values added by the caller; they follow Parameters in the payload.
    Tarvik::Sdk::Configuration::Json ExtraParameters = Tarvik::Sdk::Configuration::Json::object();

    /// Parameters, then ExtraParameters, then "liveops_env" (the active environment, or null).
    Tarvik::Sdk::Configuration::Json Payload() const;
};

} // namespace TarvikGames
