/*
 * Simulates a header-bidding service that answers each request after a delay with a bid or a
 * no-bid error. LoadAd hands the request and its two callbacks to the shared instance, where Send
 * records it, decides the outcome and queues the answer on the worker. Settings, the request log
 * and the random generator are shared under one mutex, while the callbacks run on the worker
 * without it.
 */
#include "kit/sim/HeaderBiddingSdk.h"

#include <fmt/format.h>

namespace sim {

namespace {

// The code the simulated SDK gives a request that found no bid.
constexpr int kNoBid = 204;

std::unique_ptr<HeaderBiddingSdk>& HeaderBiddingSdkSlot() {
    static std::unique_ptr<HeaderBiddingSdk> sdk;
    return sdk;
}

} // namespace

// The callbacks are passed by value, so the pending answer does not depend on the request object
// staying alive.
void BidRequest::LoadAd() {
    HeaderBiddingSdk::Instance().Send(*this, failure_, success_);
}

HeaderBiddingSdk::HeaderBiddingSdk() : worker_(std::make_unique<SimWorker>()) {}

HeaderBiddingSdk& HeaderBiddingSdk::Instance() {
    if (HeaderBiddingSdkSlot() == nullptr) {
        HeaderBiddingSdkSlot().reset(new HeaderBiddingSdk());
    }
    return *HeaderBiddingSdkSlot();
}

void HeaderBiddingSdk::Reset() {
    HeaderBiddingSdkSlot().reset();
}

void HeaderBiddingSdk::Stop() {
    // The instance itself remains, so its settings and request log can still be read.
    worker_->Stop();
}

void HeaderBiddingSdk::Configure(const SimHeaderBiddingSdkConfig& config) {
    std::lock_guard lock(mutex_);
    config_ = config;
}

void HeaderBiddingSdk::Initialize(const std::string& appId) {
    std::lock_guard lock(mutex_);
    appId_ = appId;
    initialized_ = true;
}

bool HeaderBiddingSdk::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

std::string HeaderBiddingSdk::AppId() const {
    std::lock_guard lock(mutex_);
    return appId_;
}

void HeaderBiddingSdk::EnableLogging(bool enabled) {
    std::lock_guard lock(mutex_);
    logging_ = enabled;
}

void HeaderBiddingSdk::EnableTesting(bool enabled) {
    std::lock_guard lock(mutex_);
    testing_ = enabled;
}

bool HeaderBiddingSdk::IsTesting() const {
    std::lock_guard lock(mutex_);
    return testing_;
}

void HeaderBiddingSdk::SetSlotFill(const std::string& slotId, bool fill) {
    std::lock_guard lock(mutex_);
    // An entry overrides the fill rate whether it is true or false, and stays in force until it is
    // set anew or the instance is reset.
    slotFill_[slotId] = fill;
}

std::vector<std::string> HeaderBiddingSdk::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void HeaderBiddingSdk::WaitIdle() {
    worker_->WaitIdle();
}

void HeaderBiddingSdk::Send(const BidRequest& request, std::function<void(const BidError&)> failure,
                            std::function<void(const BidResponse&)> success) {
    bool filled = false;
    float latency = 0;
    double price = 0;
    {
        std::lock_guard lock(mutex_);
        // Logged before the outcome is known, so requests without a bid appear too. A size of 320
        // by 50 is written as "320x50" between the slot and the network info.
        requests_.push_back(fmt::format("{} {} {}x{} {}", request.ClassName(), request.SlotId, request.Width,
                                        request.Height, request.NetworkInfo()));
        const auto forced = slotFill_.find(request.SlotId);
        // Without a forced result, a draw from 0 up to 1 has to lie below the rate: at 0.25 a draw
        // of 0.1 fills and 0.6 does not, and a rate of 0 never fills.
        filled = forced != slotFill_.end()
                     ? forced->second
                     : std::uniform_real_distribution<float>(0, 1)(random_) < config_.FillRate;
        latency = config_.LatencySeconds;
        price = config_.Price;
    }
    // Outcome and price are settled at sending, so a later Configure does not alter an answer
    // under way.
    worker_->After(latency, [filled, price, slot = request.SlotId, failure, success] {
        // At most one callback runs, and an unset one is skipped, since calling an empty
        // std::function would throw.
        if (filled && success) {
            success(BidResponse{slot, price});
        } else if (!filled && failure) {
            failure(BidError{kNoBid, "No bid for " + slot});
        }
    });
}

} // namespace sim
