/*
 * Sends configuration requests through LiveOpsClient, mostly to a local server, and checks the
 * parsed response, the retries, the error that reaches the caller and the events raised on the
 * way. A test sets the server's answer, builds a client for an address and calls GetConfig, which
 * blocks until it returns a response or throws LiveOpsRequestException. The waits between attempts
 * are recorded by the fixture, so the retry schedule can be compared as plain numbers. Oversized
 * answers, addresses that are not allowed and cancelled requests are covered too.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "kit/core/ExceptionText.h"
#include "kit/core/HttpRequest.h"
#include "kit/core/LoggerFactory.h"
#include "kit/variantry/LiveOpsClient.h"
#include "tests/kit/variantry/VariantryTestSupport.h"
#include "tests/support/SmallStack.h"

namespace variantry_test {
namespace {

using namespace Tarvik::Sdk::Variantry;
using Tarvik::Sdk::Networking::HttpRequestFailureCause;

// The smallest body the tests send. Its token is a distinctive text, so that a search of the log
// can show whether it was written there.
PostConfigRequestBody Body() {
    PostConfigRequestBody body;
    body.UserId = "user-1";
    body.TokenId = "secret-token";
    return body;
}

class LiveOpsClientTest : public VariantryTest {
protected:
    std::shared_ptr<Tarvik::Sdk::Logging::ILogger> logger =
        Tarvik::Sdk::Logging::LoggerFactory::Create("test");
};

TEST_F(LiveOpsClientTest, GoodAnswerIsParsedAndReported) {
    server.Answer(200, GoodAnswer());
    // Just the scheme, host and port of the address count: the path given here is dropped, and the
    // request goes to the fixed path checked below.
    LiveOpsClient client(ClientConfig(server.Host() + "/ignored/path"), logger);
    std::vector<CompletedRequestInfo> completed;
    client.AddRequestCompleted([&](const CompletedRequestInfo& info) { completed.push_back(info); });

    const LiveOpsConfigResponse response = client.GetConfig(Body(), {});

    ASSERT_TRUE(response.Configuration);
    EXPECT_EQ(response.Configuration->Hash, "hash-2");
    EXPECT_EQ(response.Configuration->VariantIds, std::vector<std::string>{"v1"});
    EXPECT_EQ(response.Configuration->Segmentation->SegmentBitArray, "01");
    EXPECT_EQ((*response.Configuration->Config)["I_LEVEL_ORDER"], 3);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].RequestPath, "/api/v2/config");
    EXPECT_EQ(completed[0].UserId, "user-1");
    EXPECT_FALSE(completed[0].Error);
    // No wait was recorded, so the first attempt was enough.
    EXPECT_TRUE(waits->empty());
    EXPECT_EQ(log.CountContaining("secret-token"), 0);
}

TEST_F(LiveOpsClientTest, AnswerWithoutConfigHasNoConfiguration) {
    server.Answer(200, R"({"warnings": ["w"]})");
    LiveOpsClient client(ClientConfig(server.Host()), logger);
    const LiveOpsConfigResponse response = client.GetConfig(Body(), {});
    // A missing config is not a failure: the call returns normally, with the configuration empty
    // and the warnings still filled in.
    EXPECT_FALSE(response.Configuration);
    EXPECT_EQ(response.Warnings, std::vector<std::string>{"w"});
}

// Every failure ends as LiveOpsRequestException after all three attempts, 3.25 s and 4.5 s apart.
TEST_F(LiveOpsClientTest, FailuresAreRetriedAndWrapped) {
    // One failing exchange and what has to come of it. delay holds the answer back, header adds
    // header text, and closedPort ignores the server altogether. An empty errorText means that
    // just the start of the reported text is checked.
    struct Case {
        const char* name;
        int status;
        std::string body;
        double delay;
        std::string header;
        bool closedPort;
        std::string message;
        HttpRequestFailureCause cause;
        int attempts;
        std::string errorText;
    };
    // Both bodies hold the same status and message, but the second has one member more. That is
    // enough for it not to be read as an error body, so its status and message are missing from
    // the exception's text, while the completed event still carries the raw body.
    const std::string strict = R"({"status": "broken", "message": "try later"})";
    const std::string extra = R"({"status": "broken", "message": "try later", "code": 7})";
    const Case cases[] = {
        {"strict error body", 500, strict, 0, "", false,
         "Server returned code: InternalServerError, Status broken Message: try later.",
         HttpRequestFailureCause::NonSuccessStatusCode, 3, "Error code 500: " + strict},
        {"error body with an extra member", 500, extra, 0, "", false,
         "Server returned code: InternalServerError.", HttpRequestFailureCause::NonSuccessStatusCode, 3,
         "Error code 500: " + extra},
        {"garbage", 200, "<html>garbage", 0, "", false, "Server returned code: OK.",
         HttpRequestFailureCause::UnsupportedResponsePayload, 1, "Error code 200: <html>garbage"},
        {"slow answer", 200, GoodAnswer(), 1.0, "", false, "Server returned code: 0.",
         HttpRequestFailureCause::Timeout, 3, ""},
        {"closed port", 200, "", 0, "", true, "Server returned code: 0.",
         HttpRequestFailureCause::ConnectionError, 3, ""},
        // Outside text reaches the request-completed event cut short.
        {"error page of a megabyte", 500, std::string(1 << 20, 'x'), 0, "", false,
         "Server returned code: InternalServerError.", HttpRequestFailureCause::NonSuccessStatusCode, 3,
         "Error code 500: " + std::string(Tarvik::Sdk::Foundation::kMaxErrorTextLength, 'x') + "..."},
        // An answer past the cap is refused as it arrives, and asking again would only fetch it again.
        {"answer past the cap", 500,
         std::string(Tarvik::Sdk::Networking::HttpRequest::kMaxResponseBytes + 1, 'x'), 0, "", false,
         "Server returned code: InternalServerError.", HttpRequestFailureCause::UnsupportedResponsePayload, 1,
         "Error code 500: The answer is larger than 4194304 bytes."},
        // Header lines past what the HTTP library reads fail as "Out of memory" there; said as what they are.
        {"a header of a megabyte", 500, strict, 0, std::string(1 << 20, 'h'), false,
         "Server returned code: InternalServerError.", HttpRequestFailureCause::UnsupportedResponsePayload, 1,
         "Error code 500: The answer's header lines are larger than the 102400 bytes read."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list of waits is shared by all cases, so what the previous one recorded has to go
        // first.
        waits->clear();
        server.Answer(c.status, c.body, c.delay, c.header);
        LiveOpsClient client(
            ClientConfig(c.closedPort ? testing_support::LiveOpsServer::ClosedPortHost() : server.Host()),
            logger);
        std::optional<CompletedRequestInfo> completed;
        client.AddRequestCompleted([&](const CompletedRequestInfo& info) { completed = info; });
        int failedAttempts = 0;
        client.AddAttemptFailed([&] { ++failedAttempts; });
        try {
            client.GetConfig(Body(), {});
            // Reached just when GetConfig returns; without it a case that wrongly succeeds would
            // skip the checks in the handler.
            ADD_FAILURE() << "no exception";
        } catch (const LiveOpsRequestException& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
            // Asserted before the pointer is followed in the next lines.
            ASSERT_NE(error.HttpError(), nullptr);
            EXPECT_EQ(error.HttpError()->Cause(), c.cause);
            EXPECT_EQ(error.HttpError()->AttemptsMade(), c.attempts);
            // The flag is set for a timeout alone; a refused connection also ends with code 0 but
            // does not count as one.
            EXPECT_EQ(error.HttpRequestTimeout(), c.cause == HttpRequestFailureCause::Timeout);
        }
        const std::vector<double> expectedWaits =
            c.attempts == 3 ? std::vector<double>{3.25, 4.5} : std::vector<double>{};
        // Three attempts have two pauses between them, and a case that ends after one attempt has
        // none.
        EXPECT_EQ(*waits, expectedWaits);
        // Each attempt is told as it fails, but one whose answer came and only did not read.
        const bool answered =
            c.status == 200 && c.cause == HttpRequestFailureCause::UnsupportedResponsePayload;
        // The garbage case expects 0, since its answer arrived with status 200 and merely did not
        // parse. The answer past the cap came with status 500 and expects 1, and the retried cases
        // expect 3.
        EXPECT_EQ(failedAttempts, answered ? 0 : c.attempts);
        ASSERT_TRUE(completed);
        ASSERT_TRUE(completed->Error);
        if (!c.errorText.empty()) {
            EXPECT_EQ(*completed->Error, c.errorText);
        } else {
            // Without an answer there is no status, so the code is 0, and the rest of the text is
            // not compared.
            EXPECT_TRUE(completed->Error->starts_with("Error code 0: ")) << *completed->Error;
        }
    }
}

// Three valid JSON answers that are too much in different ways: nested too deeply, too many
// members, and a single string that takes the answer past the response limit. Each has to end as
// an ordinary exception and not exhaust the stack.
TEST_F(LiveOpsClientTest, HostileAnswersAreRefusedOnAPhoneSizedStack) {
    const std::string cases[] = {
        R"({"config": {"config_hash": "h", "conf": {"a": )" + NestedArrays(kHostileDepth) + "}}}",
        R"({"config": {"config_hash": "h", "conf": )" + ManyMembers(400000) + "}}",
        R"({"config": {"config_hash": "h", "conf": {"a": ")" +
            std::string(Tarvik::Sdk::Networking::HttpRequest::kMaxResponseBytes, 'x') + R"("}}})",
    };
    for (const std::string& answer : cases) {
        // The answers can be megabytes long, so the trace shows just the first 60 characters.
        SCOPED_TRACE(answer.substr(0, 60));
        server.Answer(200, answer);
        LiveOpsClient client(ClientConfig(server.Host()), logger);
        // GetConfig is called inside the function, so parsing happens on the small stack as well.
        // An ASSERT in here leaves just this function, not the test.
        testing_support::RunOnSmallStack([&] {
            try {
                client.GetConfig(Body(), {});
                ADD_FAILURE() << "no exception";
            } catch (const LiveOpsRequestException& error) {
                ASSERT_NE(error.HttpError(), nullptr);
                EXPECT_EQ(error.HttpError()->Cause(), HttpRequestFailureCause::UnsupportedResponsePayload);
                // The same answer would come again, so it is not asked for a second time.
                EXPECT_EQ(error.HttpError()->AttemptsMade(), 1);
            }
        });
    }
}

TEST_F(LiveOpsClientTest, PlainHttpToAnotherMachineIsRefusedAndCancelingEndsTheRequest) {
    // The port is whatever follows the last colon of the server's address; the cases reuse it with
    // other hosts.
    const std::string port = server.Host().substr(server.Host().rfind(':') + 1);
    server.Answer(200, GoodAnswer());
    // 0.0.0.0 reaches this machine's own server: an address let through by mistake shows up as a request
    // the server received, and nothing leaves the machine either way.
    struct Case {
        std::string address;
        bool allowed;
    };
    // In the addresses with an @, the part before it is user information and the real host is
    // 0.0.0.0. A check that looks just at the start of the text would take them for this machine's
    // loopback address. The last two have no scheme and a scheme other than HTTP.
    const Case cases[] = {
        {server.Host(), true},
        {server.Host() + "/other/path", true},
        {"http://localhost:" + port, true},
        {"http://example.invalid", false},
        {"http://0.0.0.0:" + port, false},
        {"http://localhost:80@0.0.0.0:" + port, false},
        {"http://127.0.0.1:80@0.0.0.0:" + port, false},
        {"http://[::1]:80@0.0.0.0:" + port, false},
        {"127.0.0.1:" + port, false},
        {"ftp://127.0.0.1:" + port, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // Taken before the call, so that each case is judged by the requests it adds itself.
        const size_t received = server.Bodies().size();
        LiveOpsClient client(ClientConfig(c.address), logger);
        try {
            client.GetConfig(Body(), {});
            EXPECT_TRUE(c.allowed);
        } catch (const LiveOpsRequestException& error) {
            EXPECT_FALSE(c.allowed) << error.what();
            ASSERT_NE(error.HttpError(), nullptr);
            // Zero attempts: the address is turned down before anything is sent, so there is
            // nothing to retry.
            EXPECT_EQ(error.HttpError()->AttemptsMade(), 0);
        }
        EXPECT_EQ(server.Bodies().size(), received + (c.allowed ? 1 : 0));
    }

    engine::CancellationSource cancel;
    // Cancelled before the call, so the request has to end without reaching the server.
    cancel.Cancel();
    LiveOpsClient local(ClientConfig(server.Host()), logger);
    try {
        local.GetConfig(Body(), cancel.Token());
        ADD_FAILURE() << "no exception";
    } catch (const LiveOpsRequestException& error) {
        EXPECT_EQ(std::string(error.what()), "Internal operation failed.");
    }
    // One request for each of the three allowed addresses; the cancelled call added none.
    EXPECT_EQ(server.Bodies().size(), 3u);
}

TEST_F(LiveOpsClientTest, RequestBodyCarriesEveryMemberWithTheDebugFlagsInBase64) {
    PostConfigRequestBody body = Body();
    body.DebugParameter = LiveOpsDebugParameter{};
    body.ConfigHash = "hash-1";
    body.Attributes = {{"age", 30}};
    body.EnvironmentName = "staging";
    body.UserAgent = "agent";
    body.AppVersion = "1.2.3";
    // Compared as text, so the order of the members counts as well as their values. The user id
    // goes out as "di" and the token as "ti"; "sv" is filled in without being set here.
    EXPECT_EQ(
        body.ToJson().dump(),
        R"({"ua":"agent","av":"1.2.3","sv":"1.0.0","ti":"secret-token",)"
        R"("dbg":"eyJmb3JjZV9jb25maWdfcmVmcmVzaCI6ZmFsc2UsInNob3dfdmFsaWRhdGlvbl9kZXRhaWxzIjpmYWxzZX0=",)"
        R"("ch":"hash-1","di":"user-1","attrs":{"age":30},"env":"staging"})");
    body.DebugParameter.reset();
    body.ConfigHash.reset();
    body.EnvironmentName.reset();
    // The object is const, and the library's const operator[] requires the key to exist. The
    // checks below therefore rely on unset members being written as null and not left out.
    const Json json = body.ToJson();
    EXPECT_TRUE(json["dbg"].is_null());
    EXPECT_TRUE(json["ch"].is_null());
    EXPECT_TRUE(json["env"].is_null());
}

} // namespace
} // namespace variantry_test
