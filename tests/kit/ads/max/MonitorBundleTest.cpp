/*
 * Checks how the interstitial, rewarded and banner bundles pass calls on to their monitors,
 * combine the answers and contain failures. Scripted monitors write their calls into one shared
 * list, which shows the order across monitors, while the captured log shows which failures were
 * reported. A gate in each monitor lets a test hold a preparation open and choose when it
 * finishes.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/async/TaskCompletionSource.h"
#include "kit/ads/max/BannerAdMonitorBundle.h"
#include "kit/ads/max/InterstitialAdMonitorBundle.h"
#include "kit/ads/max/RewardedAdMonitorBundle.h"
#include "kit/core/LoggerFactory.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Tarvik::Sdk::MediationMax;

/// A monitor of every format whose answers and failures the test sets; it records its calls.
class ScriptedMonitor : public IInterstitialAdMonitor, public IRewardedAdMonitor, public IBannerAdMonitor {
public:
    // The call list is held by reference and must outlive the monitor. The fixture declares it
    // before its monitors, so it is destroyed after them.
    ScriptedMonitor(std::vector<std::string>& calls, std::string name)
        : calls_(calls), name_(std::move(name)) {}

    engine::Task<> Initialize() override {
        calls_.push_back(name_ + " init");
        if (failInitialize) {
            throw std::runtime_error(name_ + " init broke");
        }
        co_return;
    }
    engine::Task<> BeforeAdLoadAsync(const std::string& unit) override {
        calls_.push_back(name_ + " before " + unit);
        // Fails before the gate. As this is a coroutine, the exception is kept in the returned
        // task and is seen when the task is awaited.
        if (throwBeforeTask) {
            throw std::runtime_error(name_ + " threw at once");
        }
        co_await before.GetTask();
        calls_.push_back(name_ + " before done");
        // Fails only after the gate opens, so a test can decide the order in which monitors fail.
        if (failBefore) {
            throw std::runtime_error(name_ + " before broke");
        }
    }
    engine::Task<> BeforeAdLoadAsync(const std::string& unit,
                                     const Tarvik::Sdk::Ads::IReadOnlyBannerStyle&) override {
        // The style plays no part in the script; banner preparations share the gate and failure
        // switches of the other formats.
        return BeforeAdLoadAsync(unit);
    }
    engine::Task<bool> ValidateAdLoadAsync(const std::string& unit) override {
        calls_.push_back(name_ + " validate " + unit);
        if (throwValidate) {
            throw std::runtime_error(name_ + " validate broke");
        }
        co_return valid;
    }
    bool ValidateAdCanShow(const std::string&) override {
        calls_.push_back(name_ + " can show");
        // This is a plain function, so the exception goes straight to the bundle, unlike in
        // ValidateAdLoadAsync, where it travels in the task. One switch covers both validations
        // and AdLoadConsumed.
        if (throwValidate) {
            throw std::runtime_error(name_ + " can show broke");
        }
        return valid;
    }
    void AdLoadConsumed(const std::string&) override {
        calls_.push_back(name_ + " consumed");
        if (throwValidate) {
            throw std::runtime_error(name_ + " consumed broke");
        }
    }

    bool valid = true;
    bool failInitialize = false;
    bool throwBeforeTask = false;
    bool failBefore = false;
    bool throwValidate = false;
    engine::TaskCompletionSource<> before;

private:
    std::vector<std::string>& calls_;
    std::string name_;
};

class MonitorBundleTest : public testing_support::EngineTest {
protected:
    std::shared_ptr<ScriptedMonitor> Add(const std::string& name) {
        monitors.push_back(std::make_shared<ScriptedMonitor>(calls, name));
        // The gate starts open, so a monitor does not hold up a preparation unless a test replaces
        // the gate.
        monitors.back()->before.TrySetResult();
        return monitors.back();
    }
    InterstitialAdMonitorBundle Interstitials() {
        // The bundle is given the monitors added so far; later calls to Add do not reach it.
        return InterstitialAdMonitorBundle({monitors.begin(), monitors.end()},
                                           Tarvik::Sdk::Logging::LoggerFactory::Create("bundle"));
    }
    // Reads the result of a task that has already completed. The helper coroutine then runs to its
    // end at once and fills the local value before it is read. With a pending task the value would
    // still be empty, and the helper would hold a reference to a local variable that is about to
    // go.
    template <typename T>
    static T Await(engine::Task<T> task) {
        EXPECT_TRUE(task.IsCompleted());
        struct Result {
            static engine::Task<> Take(engine::Task<T> task, std::optional<T>& into) { into = co_await task; }
        };
        std::optional<T> value;
        Result::Take(task, value);
        return *value;
    }

    std::vector<std::string> calls;
    std::vector<std::shared_ptr<ScriptedMonitor>> monitors;
};

TEST_F(MonitorBundleTest, WithoutMonitorsEverythingPassesAtOnce) {
    // An empty list is valid input: preparations complete at once, validations say yes and nothing
    // is logged.
    InterstitialAdMonitorBundle bundle({}, Tarvik::Sdk::Logging::LoggerFactory::Create("bundle"));
    EXPECT_TRUE(bundle.Initialize().IsCompleted());
    EXPECT_TRUE(bundle.BeforeAdLoadAsync("u").IsCompleted());
    EXPECT_TRUE(Await(bundle.ValidateAdLoadAsync("u")));
    EXPECT_TRUE(bundle.ValidateAdCanShow("u"));
    bundle.AdLoadConsumed("u");
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(MonitorBundleTest, ValidationsAskEveryMonitorAndAFailureIsNoObjection) {
    struct Case {
        std::vector<int> answers; // 1 yes, 0 no, -1 throws
        bool expected;
        int errors;
    };
    // Only a real no blocks. In {1, -1, 1} the throwing monitor is logged once and the result
    // stays true; in {0, -1} the first monitor's no decides; in {-1, -1} both throw, so two errors
    // are logged and the answer is still yes.
    for (const Case& c : {Case{{0, 1, 1}, false, 0}, Case{{1, -1, 1}, true, 1}, Case{{0, -1}, false, 1},
                          Case{{-1, -1}, true, 2}}) {
        // The call and error counts below are per case, so the monitors, calls and log start empty
        // each time.
        monitors.clear();
        calls.clear();
        log.Clear();
        for (size_t i = 0; i < c.answers.size(); ++i) {
            auto monitor = Add("m" + std::to_string(i));
            monitor->valid = c.answers[i] == 1;
            monitor->throwValidate = c.answers[i] == -1;
        }
        InterstitialAdMonitorBundle bundle = Interstitials();
        EXPECT_EQ(Await(bundle.ValidateAdLoadAsync("u")), c.expected);
        EXPECT_EQ(bundle.ValidateAdCanShow("u"), c.expected);
        bundle.AdLoadConsumed("u");
        // Each monitor gets three calls. For {0, 1, 1} that makes nine, so an early no does not
        // cut the round short.
        EXPECT_EQ(calls.size(), 3 * c.answers.size()); // every monitor asked every time
        EXPECT_EQ(log.CountContaining("Exception while calling IInterstitialAdMonitor.ValidateAdLoadAsync"),
                  c.errors);
        EXPECT_EQ(log.CountContaining("Exception while calling IInterstitialAdMonitor.ValidateAdCanShow"),
                  c.errors);
        EXPECT_EQ(log.CountContaining("Exception while calling IInterstitialAdMonitor.AdLoadConsumed"),
                  c.errors);
    }
}

TEST_F(MonitorBundleTest, PreparationsRunTogetherAndOnlyTheFirstFailureIsLogged) {
    auto first = Add("a");
    auto second = Add("b");
    auto third = Add("c");
    // Replaces the opened gate with a closed one. The second monitor keeps its open gate, as it
    // throws before reaching it.
    first->before = {};
    second->throwBeforeTask = true;
    third->before = {};
    first->failBefore = true;
    third->failBefore = true;
    RewardedAdMonitorBundle bundle({first, second, third},
                                   Tarvik::Sdk::Logging::LoggerFactory::Create("bundle"));
    engine::Task<> preparing = bundle.BeforeAdLoadAsync("u");
    EXPECT_EQ(calls, (std::vector<std::string>{"a before u", "b before u", "c before u"})); // all started
    third->before.TrySetResult();
    // The second and third have failed by now, but the bundle still waits for the first; a failure
    // does not end the wait early.
    EXPECT_FALSE(preparing.IsCompleted());
    first->before.TrySetResult();
    EXPECT_TRUE(preparing.IsCompleted());
    EXPECT_EQ(log.CountContaining("Error while calling IRewardedAdMonitor.BeforeAdLoadAsync"), 1);
    // List order decides, not time: "b" failed at once and "c" before "a", yet the error of "a" is
    // the one logged.
    EXPECT_EQ(log.CountContaining("a before broke"), 1); // the first in list order
}

TEST_F(MonitorBundleTest, AFailingInitializeDoesNotStopTheOthersAndASharedMonitorIsReachedPerBundle) {
    auto shared = Add("shared");
    auto broken = Add("broken");
    auto last = Add("last");
    broken->failInitialize = true;
    auto logger = Tarvik::Sdk::Logging::LoggerFactory::Create("bundle");
    // The failing monitor stands between two working ones, so "last init" in the calls proves that
    // the round went on after the failure.
    InterstitialAdMonitorBundle interstitials({shared, broken, last}, logger);
    RewardedAdMonitorBundle rewarded({shared}, logger);
    BannerAdMonitorBundle banners({shared}, logger);
    EXPECT_TRUE(interstitials.Initialize().IsCompleted());
    rewarded.Initialize();
    banners.Initialize();
    // The shared monitor is initialized once by each of its three bundles, so a monitor used for
    // several formats must accept repeated Initialize calls.
    EXPECT_EQ(calls, (std::vector<std::string>{"shared init", "broken init", "last init", "shared init",
                                               "shared init"}));
    EXPECT_EQ(log.CountContaining("Exception while calling IInterstitialAdMonitor.Initialize"), 1);
    EXPECT_TRUE(banners.BeforeAdLoadAsync("u", Tarvik::Sdk::Ads::BannerStyle()).IsCompleted());
}

} // namespace
