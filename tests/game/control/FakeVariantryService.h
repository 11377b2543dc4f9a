#pragma once

#include <map>
#include <string>

#include "engine/async/TaskCompletionSource.h"
#include "kit/variantry/IVariantryService.h"

namespace game_fixtures {

/// The experiment service as the game's tests need it: the kit starts against it, and its first fetch
/// ends only when the test lets the remote values arrive (or never).
class FakeVariantryService : public Tarvik::Sdk::Variantry::IVariantryService {
public:
    engine::Event<>& ConfigUpdated() override { return configUpdated_; }
    engine::Event<>& SegmentationInfoUpdated() override { return segmentationUpdated_; }
    const Tarvik::Sdk::Variantry::VariantryConfig& Config() const override { return config_; }
    const Tarvik::Sdk::Variantry::SegmentationInfo& SegmentationInfo() const override {
        return segmentation_;
    }
    std::optional<Tarvik::Sdk::Variantry::VariantryEnvironment> Environment() const override { return {}; }
    Tarvik::Sdk::Variantry::DebugOptions& DebugOptions() override { return debug_; }
    engine::EventHandle
    AddRequestCompleted(Tarvik::Sdk::Variantry::LiveOpsClient::RequestCompletedHandler) override {
        return 0;
    }
    void RemoveRequestCompleted(engine::EventHandle) override {}
    engine::EventHandle AddAttemptFailed(std::function<void()> handler) override {
        return attemptFailed_.Add(std::move(handler));
    }
    void RemoveAttemptFailed(engine::EventHandle handle) override { attemptFailed_.Remove(handle); }
    engine::Task<> Initialize(std::string) override { return Done(); }
    engine::Task<> FetchConfig(std::string) override { return fetched_.GetTask(); }
    engine::Task<> PushAttributes(std::string, Tarvik::Sdk::Configuration::Json) override { return Done(); }
    void CancelRequests() override {}

    /// Publishes the remote values (keys with their type prefix) and ends the pending fetch.
    void Arrive(const std::map<std::string, double>& values);
    /// The pending fetch's attempt fails, as against a host that refuses; the fetch itself goes on.
    void FailAttempt() { attemptFailed_.Invoke(); }

private:
    static engine::Task<> Done();

    engine::Event<> configUpdated_;
    engine::Event<> segmentationUpdated_;
    Tarvik::Sdk::Variantry::VariantryConfig config_;
    Tarvik::Sdk::Variantry::SegmentationInfo segmentation_;
    Tarvik::Sdk::Variantry::DebugOptions debug_;
    engine::TaskCompletionSource<> fetched_;
    engine::Event<> attemptFailed_;
};

} // namespace game_fixtures
