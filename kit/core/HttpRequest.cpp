/*
 * Sends a JSON POST through libcurl and repeats it after failures that may pass.
 * HttpRequestBuilder gathers the settings and Build copies them into an HttpRequest; Execute
 * checks the address once, then gives each attempt a fresh curl handle whose callbacks collect the
 * body and watch the token. An attempt ends in a returned answer, a cancellation, a refusal that
 * stops at once, or a noted failure that leads to the next try. The attempt count lives in the
 * request and is reset by Execute, so one object must not run on two threads at once.
 */
#include "kit/core/HttpRequest.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "kit/metrics/IMetricRecorderFactory.h"
#include "kit/metrics/MetricLabel.h"

namespace Tarvik::Sdk::Networking {

namespace {

// Global set-up has to be finished before other curl calls; call_once makes threads that send
// their first requests together wait for it.
void InitializeCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The answer as it arrives; more than HttpRequest::kMaxResponseBytes ends the transfer.
struct ReceivedBody {
    std::string text;
    bool tooLarge = false;
};

// Returning fewer bytes than were offered makes curl stop the transfer with a write error. The
// tooLarge flag lets Execute tell this apart from other faults. A body of exactly 4194304 bytes is
// still taken.
size_t AppendBody(char* data, size_t size, size_t count, void* target) {
    auto* body = static_cast<ReceivedBody*>(target);
    const size_t bytes = size * count;
    if (body->text.size() + bytes > HttpRequest::kMaxResponseBytes) {
        body->tooLarge = true;
        return 0;
    }
    body->text.append(data, bytes);
    return bytes;
}

// A nonzero result makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK, which Execute turns
// into OperationCanceled.
int CheckCanceled(void* token, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const engine::CancellationToken*>(token)->IsCancellationRequested() ? 1 : 0;
}

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlTextDeleter {
    void operator()(char* text) const { curl_free(text); }
};

// Gives an empty string when the part is absent. The text belongs to curl and is copied into the
// result before owned frees it.
std::string UrlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) {
        return {};
    }
    const std::unique_ptr<char, CurlTextDeleter> owned(text);
    return text;
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") {
        return true;
    }
    in_addr address{};
    // 127.0.0.0/8 is the loopback network.
    return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

// Status 0 and 0 attempts tell the caller that nothing was sent.
[[noreturn]] void Refuse(const std::string& message) {
    throw HttpRequestExecutionException(message, HttpRequestFailureCause::Other, 0, 0, std::nullopt);
}

// The address as curl reads it, so that the host checked is the host connected to ("http://localhost@x/"
// goes to x). Plain http is only allowed to this machine: the body carries the player's id and the kit's
// token.
std::unique_ptr<CURLU, UrlDeleter> CheckedUrl(const std::string& address) {
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    // No flag asks for a default scheme, so an address without one, such as "example.com/x", fails
    // here.
    if (url == nullptr || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) {
        Refuse("Not a valid address: " + address);
    }
    const std::string scheme = UrlPart(url.get(), CURLUPART_SCHEME);
    if (scheme != "https" && !(scheme == "http" && IsLoopbackHost(UrlPart(url.get(), CURLUPART_HOST)))) {
        Refuse("Refused to send a request over plain http to another machine: " + address);
    }
    return url;
}

// This choice also steers the retries: Execute goes on after Timeout and ConnectionError but stops
// at Other. A code moved between the groups changes whether it is tried again.
HttpRequestFailureCause CauseOf(CURLcode code) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return HttpRequestFailureCause::Timeout;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PARTIAL_FILE:
        return HttpRequestFailureCause::ConnectionError;
    default:
        return HttpRequestFailureCause::Other;
    }
}

// Sleeps in 20 ms steps so that a cancellation is noticed soon rather than after the whole wait.
// The steady clock keeps a change of the system time from stretching or cutting it.
void SleepUnlessCanceled(double seconds, const engine::CancellationToken& token) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!token.IsCancellationRequested() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

HttpRequest::HttpRequest(std::string address, std::string jsonPayload, int retries,
                         engine::TimeSpan singleRequestTimeout, RetryWait retryWait)
    : address_(std::move(address)), jsonPayload_(std::move(jsonPayload)), retries_(retries),
      timeout_(singleRequestTimeout), retryWait_(retryWait ? std::move(retryWait) : SleepUnlessCanceled) {}

HttpResponseMessage HttpRequest::Execute(const engine::CancellationToken& token) {
    attemptsMade_ = 0;
    InitializeCurlOnce();
    const std::unique_ptr<CURLU, UrlDeleter> url = CheckedUrl(address_);
    // Made once, on the first request with an accepted address, and shared by all later ones.
    static const std::shared_ptr<Metrics::IMetricRecorder> durations =
        Metrics::IMetricRecorderFactory::Default().CreateGauge("http_request_duration", "ms", {});
    // Curl takes whole milliseconds: 30 seconds become 30000. It reads 0 as no time limit.
    const long timeoutMs = static_cast<long>(timeout_.TotalSeconds() * 1000.0);

    std::string lastError;
    HttpRequestFailureCause lastCause = HttpRequestFailureCause::Other;
    std::optional<HttpResponseMessage> lastResponse;
    // With retries_ at 2 the attempts are 0, 1 and 2, with waits of 3.25 and 4.5 seconds before
    // the last two.
    for (int attempt = 0; attempt <= retries_; ++attempt) {
        if (attempt > 0) {
            retryWait_(RetryDelaySeconds(attempt), token);
        }
        // Comes after the wait because a canceled wait returns early without saying so; it also
        // stops a request canceled before its first attempt.
        if (token.IsCancellationRequested()) {
            throw engine::OperationCanceled();
        }
        std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
        std::unique_ptr<curl_slist, HeaderListDeleter> headers(
            curl_slist_append(nullptr, "Content-Type: application/json"));
        ReceivedBody body;
        curl_easy_setopt(curl.get(), CURLOPT_CURLU, url.get());
        curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
        // Curl keeps this pointer without copying, so the payload must stay unchanged until the
        // transfer ends. Setting it also makes the request a POST, and the explicit size spares
        // curl from looking for a terminating zero.
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, jsonPayload_.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(jsonPayload_.size()));
        curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, timeoutMs);
        // Keeps curl from using signals for time-outs, which is not fit for a process with several
        // threads.
        curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
        // Refuses an answer whose announced length is over the limit before its body is read;
        // AppendBody covers answers that announce none.
        curl_easy_setopt(curl.get(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxResponseBytes));
        curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, AppendBody);
        curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
        // Progress calls are off by default, and without this line CheckCanceled would never run.
        curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, CheckCanceled);
        curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &token);

        const auto started = std::chrono::steady_clock::now();
        const CURLcode code = curl_easy_perform(curl.get());
        ++attemptsMade_;
        // Success here means that the transfer completed: an answer with status 500 is recorded as
        // true, a time-out as false.
        const Metrics::MetricLabel success("success", code == CURLE_OK);
        durations->Record(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count(),
            {&success});
        // Leaves before NoteFailedAttempt, so a cancellation is not told to the observer as a
        // failure.
        if (code == CURLE_ABORTED_BY_CALLBACK) {
            throw engine::OperationCanceled();
        }
        // Stays 0 when no status line arrived.
        long status = 0;
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
        // An answer too large to take is refused at once: asking again would only fetch it again. The
        // library tells header lines past its limit as running out of memory once the status line came.
        std::string refused;
        if (body.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            refused = "The answer is larger than " + std::to_string(kMaxResponseBytes) + " bytes.";
        } else if (code == CURLE_OUT_OF_MEMORY && status != 0) {
            refused = "The answer's header lines are larger than the " +
                      std::to_string(CURL_MAX_HTTP_HEADER) + " bytes read.";
        }
        if (!refused.empty()) {
            NoteFailedAttempt(HttpRequestFailureCause::UnsupportedResponsePayload);
            throw HttpRequestExecutionException(refused, HttpRequestFailureCause::UnsupportedResponsePayload,
                                                static_cast<int>(status), attemptsMade_, std::nullopt);
        }
        if (code != CURLE_OK) {
            lastCause = CauseOf(code);
            lastError = curl_easy_strerror(code);
            NoteFailedAttempt(lastCause);
            if (lastCause == HttpRequestFailureCause::Other) {
                break; // a certificate or protocol fault does not mend itself
            }
            continue;
        }
        HttpResponseMessage response{static_cast<int>(status), std::move(body.text)};
        // Redirects are not followed, so a 302 falls through and counts as a failed attempt like a
        // 404 or a 503.
        if (status >= 200 && status < 300) {
            return response;
        }
        lastCause = HttpRequestFailureCause::NonSuccessStatusCode;
        lastError = "Response status code does not indicate success: " + std::to_string(status) + " (" +
                    HttpStatusName(static_cast<int>(status)) + ").";
        NoteFailedAttempt(lastCause);
        lastResponse = std::move(response);
    }
    // The kept answer can come from an earlier attempt than the cause: a 503 followed by a
    // time-out on the last try reports Timeout with status 503. The status is read before the
    // answer is moved into the exception.
    const int statusCode = lastResponse ? lastResponse->StatusCode : 0;
    throw HttpRequestExecutionException(lastError, lastCause, statusCode, attemptsMade_,
                                        std::move(lastResponse));
}

void HttpRequest::NoteFailedAttempt(HttpRequestFailureCause cause) const {
    if (attemptFailed_) {
        attemptFailed_(cause);
    }
}

HttpRequestBuilder HttpRequestBuilder::Post(std::string address) {
    HttpRequestBuilder builder;
    builder.address_ = std::move(address);
    return builder;
}

// A negative count becomes 0, so the first attempt is still made.
HttpRequestBuilder& HttpRequestBuilder::SetRetries(int count) {
    retries_ = count < 0 ? 0 : count;
    return *this;
}

HttpRequestBuilder& HttpRequestBuilder::SetJsonPayload(std::string jsonText) {
    payload_ = std::move(jsonText);
    return *this;
}

HttpRequestBuilder& HttpRequestBuilder::SetSingleRequestTimeout(engine::TimeSpan timeout) {
    timeout_ = timeout;
    return *this;
}

HttpRequestBuilder& HttpRequestBuilder::SetRetryWait(HttpRequest::RetryWait wait) {
    retryWait_ = std::move(wait);
    return *this;
}

HttpRequestBuilder& HttpRequestBuilder::SetAttemptFailed(HttpRequest::AttemptFailed observer) {
    attemptFailed_ = std::move(observer);
    return *this;
}

// Copies the settings, so one builder can make several requests and later changes to it do not
// reach those already built. An empty retryWait_ is replaced by the default sleep in the
// constructor.
HttpRequest HttpRequestBuilder::Build() const {
    HttpRequest request(address_, payload_, retries_, timeout_, retryWait_);
    request.SetAttemptFailed(attemptFailed_);
    return request;
}

} // namespace Tarvik::Sdk::Networking
