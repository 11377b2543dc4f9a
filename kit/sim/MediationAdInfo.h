#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

/// How one network of a waterfall answered.
enum class AdLoadState { AdLoadNotAttempted, AdLoaded, FailedToLoad };

/// The name of a load state as the SDK writes it.
const char* AdLoadStateName(AdLoadState state);

/// A network of the simulated mediation SDK.
struct MediatedNetworkInfo {
    /// The network's name; may be empty.
    std::string Name;
};

/// One network's answer in a waterfall.
struct NetworkResponseInfo {
    /// The network asked, if any.
    std::optional<MediatedNetworkInfo> MediatedNetwork;
    /// What it answered.
    AdLoadState LoadState = AdLoadState::AdLoadNotAttempted;
    /// How long it took, milliseconds.
    int64_t LatencyMillis = 0;
    /// Its error as text; none when it loaded.
    std::optional<std::string> Error;
};

/// The waterfall the SDK ran for a load.
struct WaterfallInfo {
    std::string Name;
    std::string TestName;
    int64_t LatencyMillis = 0;
    /// Each network's answer in order; an empty slot is a response the SDK lost.
    std::vector<std::optional<NetworkResponseInfo>> NetworkResponses;
};

/// An ad as the simulated mediation SDK reports it in its callbacks.
struct MediationAdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string NetworkPlacement;
    /// The game's placement of the show, if any.
    std::string Placement;
    std::string CreativeIdentifier;
    /// Revenue in US dollars; -1 when not known.
    double Revenue = -1;
    std::string RevenuePrecision;
    /// The waterfall of the load, when the SDK tells it.
    std::optional<sim::WaterfallInfo> Waterfall;
};

/// The simulated mediation SDK's error codes.
enum class ErrorCode : int64_t {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    NetworkError = -1000,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
    NoActivity = -5601,
};

/// A failed load or show as the simulated SDK reports it.
struct MediationErrorInfo {
    ErrorCode Code = ErrorCode::Unspecified;
    std::string Message;
    /// The waterfall of the load, when the SDK tells it.
    std::optional<sim::WaterfallInfo> Waterfall;
};

} // namespace sim
