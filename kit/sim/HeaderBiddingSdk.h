#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>

#include "kit/sim/SimWorker.h"

namespace sim {

/// A bid the simulated header-bidding SDK won for a slot.
struct BidResponse {
    std::string SlotId;
    /// Price in US dollars per thousand impressions.
    double Price = 0;
};

/// Why a bid request failed.
struct BidError {
    int Code = 0;
    std::string Message;
};

/// How the simulated header-bidding SDK behaves.
struct SimHeaderBiddingSdkConfig {
    /// Share of requests that get a bid, 0 to 1.
    float FillRate = 1;
    /// Seconds from a request to its answer.
    float LatencySeconds = 0.2f;
    /// The price of every bid.
    double Price = 1.5;
};

/// One bid request of the simulated header-bidding SDK: its handlers are called on the SDK's thread.
class BidRequest {
public:
    virtual ~BidRequest() = default;
    /// The kind of request, for logs ("BannerBidRequest", "VideoBidRequest").
    virtual const char* ClassName() const = 0;
    /// Names the network that asks (the mediation service).
    void SetNetworkInfo(std::string network) { network_ = std::move(network); }
    const std::string& NetworkInfo() const { return network_; }
    void OnFailure(std::function<void(const BidError&)> handler) { failure_ = std::move(handler); }
    void OnSuccess(std::function<void(const BidResponse&)> handler) { success_ = std::move(handler); }
    /// Sends the request; one of the handlers follows.
    void LoadAd();

    const std::string SlotId;
    const int Width;
    const int Height;

protected:
    BidRequest(std::string slotId, int width, int height)
        : SlotId(std::move(slotId)), Width(width), Height(height) {}

private:
    std::string network_;
    std::function<void(const BidError&)> failure_;
    std::function<void(const BidResponse&)> success_;
};

/// A banner bid request.
class BannerBidRequest : public BidRequest {
public:
    BannerBidRequest(int width, int height, std::string slotId)
        : BidRequest(std::move(slotId), width, height) {}
    const char* ClassName() const override { return "BannerBidRequest"; }
};

/// A full-screen video bid request.
class VideoBidRequest : public BidRequest {
public:
    VideoBidRequest(int width, int height, std::string slotId)
        : BidRequest(std::move(slotId), width, height) {}
    const char* ClassName() const override { return "VideoBidRequest"; }
};

/// A simulated header-bidding SDK: started once with an app id, answers bid requests on its own thread
/// with the configured fill rate and latency. Any thread.
class HeaderBiddingSdk {
public:
    static HeaderBiddingSdk& Instance();
    /// Forgets everything (tests).
    static void Reset();
    /// Stops answering for good: answers not yet given are dropped (the program's end).
    void Stop();

    void Configure(const SimHeaderBiddingSdkConfig& config);
    /// Starts the SDK.
    void Initialize(const std::string& appId);
    bool IsInitialized() const;
    std::string AppId() const;
    void EnableLogging(bool enabled);
    void EnableTesting(bool enabled);
    bool IsTesting() const;
    /// Forces an answer for a slot: a bid (true) or an error (false).
    void SetSlotFill(const std::string& slotId, bool fill);
    /// Every request sent so far, "<class> <slot> <width>x<height> <network>".
    std::vector<std::string> Requests() const;
    /// Waits until every answer that is due has been given (tests).
    void WaitIdle();

private:
    friend class BidRequest;
    HeaderBiddingSdk();
    void Send(const BidRequest& request, std::function<void(const BidError&)> failure,
              std::function<void(const BidResponse&)> success);

    mutable std::mutex mutex_;
    SimHeaderBiddingSdkConfig config_;
    std::string appId_;
    bool initialized_ = false;
    bool logging_ = false;
    bool testing_ = false;
    std::map<std::string, bool> slotFill_;
    std::vector<std::string> requests_;
    std::mt19937 random_{11};
    std::unique_ptr<SimWorker> worker_;
};

} // namespace sim
