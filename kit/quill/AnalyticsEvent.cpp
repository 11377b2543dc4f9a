/*
 * Gives each event a random id at construction and merges its values into one JSON object on
 * request. The payload is rebuilt at each call, so it carries the environment active then.
 */
#include "kit/quill/AnalyticsEvent.h"

#include <random>

#include <fmt/format.h>

#include "kit/variantry/VariantryService.h"

namespace TarvikGames {

using Tarvik::Sdk::Configuration::Json;

namespace {

std::string NewEventId() {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    // Zero padding keeps the id at 32 hex digits: 255 becomes 00000000000000ff in its half.
    return fmt::format("{:016x}{:016x}", generator(), generator());
}

} // namespace

AnalyticsEvent::AnalyticsEvent(std::string eventCategory, std::string eventName, Json parameters)
    : EventId(NewEventId()), EventCategory(std::move(eventCategory)), EventName(std::move(eventName)),
      Parameters(std::move(parameters)) {}

Json AnalyticsEvent::Payload() const {
    Json payload = Parameters.is_object() ? Parameters : Json::object();
    for (const auto& [name, value] : ExtraParameters.items()) {
        // A name already in Parameters is overwritten, and "liveops_env" below overrides both.
        payload[name] = value;
    }
    const std::optional<Tarvik::Sdk::Variantry::VariantryEnvironment> environment =
        Tarvik::Sdk::Variantry::VariantryService::Instance()->Environment();
    payload["liveops_env"] = environment ? Json(environment->Name) : Json(nullptr);
    return payload;
}

} // namespace TarvikGames
