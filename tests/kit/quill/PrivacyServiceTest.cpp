/*
 * Exercises how PrivacyService answers for several consent providers: the status of each kind, the
 * change event and the asking of all consents in turn. A fake provider holds a state that the
 * tests set by hand and a pending answer that they complete by hand. Running single frames between
 * those steps shows how far the service has come.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/async/TaskCompletionSource.h"
#include "kit/quill/PrivacyService.h"
#include "tests/support/EngineTest.h"

namespace quill_test {
namespace {

using namespace Tarvik::Sdk::Privacy;

// A provider driven by the test: Set changes its state and announces it, requests counts how often
// it was asked, and fail or answer decides how a request ends.
class FakeConsentProvider : public IConsentProvider {
public:
    FakeConsentProvider(ConsentKind kind, bool applicable, ConsentStatus status)
        : kind_(kind), applicable_(applicable), status_(status) {}

    ConsentKind Kind() const override { return kind_; }
    bool IsApplicable() const override { return applicable_; }
    ConsentStatus Status() const override { return status_; }
    // The count goes up before the failure is raised, so a request that throws is counted as well.
    // Otherwise the coroutine stays suspended until the test completes answer, which is how a test
    // holds the service at one provider.
    engine::Task<> RequestConsent() override {
        ++requests;
        if (fail) {
            throw std::runtime_error("no dialog");
        }
        co_await answer.GetTask();
    }
    engine::Event<>& StatusChanged() override { return statusChanged_; }

    // Both fields are written before the event is raised, so a handler that asks the provider for
    // its state gets the new one.
    void Set(bool applicable, ConsentStatus status) {
        applicable_ = applicable;
        status_ = status;
        statusChanged_.Invoke();
    }

    int requests = 0;
    bool fail = false;
    engine::TaskCompletionSource<> answer;

private:
    ConsentKind kind_;
    bool applicable_;
    ConsentStatus status_;
    engine::Event<> statusChanged_;
};

using PrivacyServiceTest = testing_support::EngineTest;

TEST_F(PrivacyServiceTest, EveryKindIsUndeterminedWithoutProviders) {
    for (ConsentKind kind : {ConsentKind::TermsAndConditions, ConsentKind::Tracking,
                             ConsentKind::AboveRequiredAge, ConsentKind::AdsTailoring}) {
        EXPECT_EQ(PrivacyService::Instance().GetConsentStatus(kind), ConsentStatus::NotDetermined);
    }
    // With nobody to ask there is nothing to wait for, so the task is complete on return and no
    // frame is run.
    engine::Task<> request = PrivacyService::Instance().RequestAllConsents();
    EXPECT_TRUE(request.IsCompleted());
}

TEST_F(PrivacyServiceTest, ProvidersAnswerForTheirKindAndAConsentThatDoesNotApplyIsGranted) {
    auto tracking = std::make_shared<FakeConsentProvider>(ConsentKind::Tracking, true, ConsentStatus::Denied);
    auto tailoring =
        std::make_shared<FakeConsentProvider>(ConsentKind::AdsTailoring, false, ConsentStatus::Denied);
    PrivacyService service({tracking, tailoring});
    EXPECT_EQ(service.GetConsentStatus(ConsentKind::Tracking), ConsentStatus::Denied);
    // The provider itself says Denied, but a consent that does not apply counts as Granted
    // whatever its stored status is.
    EXPECT_EQ(service.GetConsentStatus(ConsentKind::AdsTailoring), ConsentStatus::Granted);
    EXPECT_EQ(service.GetConsentStatus(ConsentKind::TermsAndConditions), ConsentStatus::NotDetermined);

    std::vector<std::pair<ConsentKind, ConsentStatus>> changes;
    service.ConsentStatusChanged().Add(
        [&](ConsentKind kind, ConsentStatus status) { changes.emplace_back(kind, status); });
    tracking->Set(true, ConsentStatus::Restricted);
    // The raw status of this provider is Denied throughout; just its applicability changes. The
    // reported status still goes from Granted to Denied and back to Granted, so both calls have to
    // appear as changes.
    tailoring->Set(true, ConsentStatus::Denied);
    tailoring->Set(false, ConsentStatus::Denied);
    EXPECT_EQ(changes, (std::vector<std::pair<ConsentKind, ConsentStatus>>{
                           {ConsentKind::Tracking, ConsentStatus::Restricted},
                           {ConsentKind::AdsTailoring, ConsentStatus::Denied},
                           {ConsentKind::AdsTailoring, ConsentStatus::Granted}}));
}

TEST_F(PrivacyServiceTest, ConsentsAreAskedOneAfterTheOtherAndAFailureDoesNotStopTheRest) {
    auto failing = std::make_shared<FakeConsentProvider>(ConsentKind::TermsAndConditions, true,
                                                         ConsentStatus::NotDetermined);
    failing->fail = true;
    auto notApplying =
        std::make_shared<FakeConsentProvider>(ConsentKind::Tracking, false, ConsentStatus::NotDetermined);
    auto age = std::make_shared<FakeConsentProvider>(ConsentKind::AboveRequiredAge, true,
                                                     ConsentStatus::NotDetermined);
    auto tailoring =
        std::make_shared<FakeConsentProvider>(ConsentKind::AdsTailoring, true, ConsentStatus::NotDetermined);
    PrivacyService service({failing, notApplying, age, tailoring});

    // No frame has run when the checks below are made: the call itself gets past the failing
    // provider, leaves out the one that does not apply and stops at the age request, which stays
    // open.
    engine::Task<> request = service.RequestAllConsents();
    EXPECT_EQ(log.Count("Consent request failed: no dialog"), 1);
    EXPECT_EQ(notApplying->requests, 0);
    EXPECT_EQ(age->requests, 1);
    EXPECT_EQ(tailoring->requests, 0); // waits for the age answer
    age->answer.TrySetResult();
    // The frame lets the service resume after the age answer and put the next request.
    RunFrames(1);
    EXPECT_EQ(tailoring->requests, 1);
    // The task covers the whole sequence, so it stays open while the last provider has not
    // answered.
    EXPECT_FALSE(request.IsCompleted());
    tailoring->answer.TrySetResult();
    RunFrames(1);
    EXPECT_TRUE(request.IsCompleted());
}

} // namespace
} // namespace quill_test
