#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Whether a progression step started, was completed or failed.
enum class ProgressionStatus { Start, Complete, Fail };
/// Whether a resource was gained or spent.
enum class ResourceFlow { Source, Sink };
/// How bad a reported error is.
enum class ErrorSeverity { Debug, Info, Warning, Error, Critical };
/// What happened to an advertisement.
enum class AdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
/// The kind of an advertisement.
enum class AdType { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

struct DesignEvent {
    std::string name;
    std::optional<float> value;
};

struct ProgressionEvent {
    ProgressionStatus status;
    std::string progression01;
    std::string progression02;
    std::string progression03;
    std::optional<int> score;
};

struct ResourceEvent {
    ResourceFlow flow;
    std::string currency;
    float amount;
    std::string itemType;
    std::string itemId;
};

struct ErrorEvent {
    ErrorSeverity severity;
    std::string message;
};

struct AdEvent {
    AdAction action;
    AdType type;
    std::string sdkName;
    std::string placement;
};

/// The analytics service. This back end sends nothing: it records every event, so tests and the
/// headless run can show them. Any thread may call it.
class AnalyticsService {
public:
    /// Records a design event, with or without a value.
    static void SendDesignEvent(const std::string& name, std::optional<float> value = std::nullopt);
    /// Records a progression event.
    static void SendProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                     const std::string& progression02 = "",
                                     const std::string& progression03 = "",
                                     std::optional<int> score = std::nullopt);
    /// Records a resource event.
    static void SendResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                  const std::string& itemType, const std::string& itemId);
    /// Records an error event.
    static void SendErrorEvent(ErrorSeverity severity, const std::string& message);
    /// Records an advertising event.
    static void SendAdEvent(AdAction action, AdType type, const std::string& sdkName,
                            const std::string& placement);

    /// Design events so far, in order.
    static std::vector<DesignEvent> DesignEvents();
    /// Progression events so far, in order.
    static std::vector<ProgressionEvent> ProgressionEvents();
    /// Resource events so far, in order.
    static std::vector<ResourceEvent> ResourceEvents();
    /// Error events so far, in order.
    static std::vector<ErrorEvent> ErrorEvents();
    /// Advertising events so far, in order.
    static std::vector<AdEvent> AdEvents();
    /// Forgets every event (tests).
    static void Reset();
};

} // namespace engine
