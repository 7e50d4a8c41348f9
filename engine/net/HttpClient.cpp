#include "engine/net/HttpClient.h"

#ifndef __EMSCRIPTEN__
#include "engine/net/CurlLibrary.h"
#endif

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ReplayTap.h"
#include "engine/net/HttpRequest.h"

namespace engine {

void HttpClient::Hold(const std::shared_ptr<HttpRequest>& request) {
    request->client_ = this;
    active_.push_back(request);
}

void HttpClient::DeliverRecorded() {
    ReplayTap* tap = ReplayTap::Current();
    for (HttpAnswer answer; tap->HttpAnswerDue(answer);) {
        const auto it = std::find_if(active_.begin(), active_.end(),
                                     [&](const auto& r) { return r->replayNumber_ == answer.request; });
        if (it == active_.end()) continue;  // aborted since; the player notices a stray answer
        std::shared_ptr<HttpRequest> request = std::move(*it);
        active_.erase(it);
        request->client_ = nullptr;
        request->FinishWith(answer);
    }
}

HttpClient::~HttpClient() {
    if (current_ == this) current_ = nullptr;
    // Move them out first: aborting frees each one's transfer, and a request may go with its last owner.
    std::vector<std::shared_ptr<HttpRequest>> pending = std::move(active_);
    for (const auto& request : pending) {
        Cancel(*request);
        request->Abort();
    }
    CloseTransport();
}

void HttpClient::Forget(HttpRequest& request) {
    request.easy_ = nullptr;
    request.client_ = nullptr;
    // Last: the list may hold the request's last owner.
    const auto it =
        std::find_if(active_.begin(), active_.end(), [&](const auto& r) { return r.get() == &request; });
    if (it != active_.end()) {
        std::shared_ptr<HttpRequest> keep = std::move(*it);
        active_.erase(it);
    }
}

void HttpClient::BeginFrame() {
    if (ReplayTap* tap = ReplayTap::Current(); tap && tap->playing()) {
        DeliverRecorded();
        return;
    }
    if (active_.empty()) return;
    Perform();
    HarvestFinished();
    if (awaitAnswers_) AwaitAnswers();
    DeliverFinished();
}

void HttpClient::AwaitAnswers() {
    const float limit = LongestAwaitedLimit();
    if (limit <= 0) return;
    // The transfers' own limits end them; the bound only guards against a transfer that never reports.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point bound =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(limit + 1.f));
    while (LongestAwaitedLimit() > 0 && Clock::now() < bound) {
        Poll(50);
        HarvestFinished();
    }
}

float HttpClient::LongestAwaitedLimit() const {
    float longest = 0;
    for (const auto& request : active_)
        if (request->keepBody_) longest = std::max(longest, request->timeoutSeconds_);
    return longest;
}

}  // namespace engine

// libcurl's transport; the browser's is in HttpClientFetch.cpp.
#ifndef __EMSCRIPTEN__

namespace engine {

namespace {

// Only once the transport is open, which needed the library.
const CurlLibrary::Api& Curl() { return *CurlLibrary::Get(); }

}  // namespace

// The transport opens with the first request (OpenTransport), and libcurl is loaded then.
HttpClient::HttpClient() {
    active_.reserve(8);
    finished_.reserve(8);
    current_ = this;
}

bool HttpClient::OpenTransport() {
    // libcurl and its TLS library start with the first request: loading them is time every start paid,
    // and their set-up megabytes of memory, that a session sending nothing never needs. Tried once.
    if (multi_ || transportTried_) return multi_ != nullptr;
    transportTried_ = true;
    if (!CurlLibrary::Get()) return false;  // which has said why
    multi_ = Curl().multi_init();
    if (!multi_) Log::Trace("engine: the HTTP client could not start; requests will fail");
    return multi_ != nullptr;
}

void HttpClient::CloseTransport() {
    if (multi_) Curl().multi_cleanup(static_cast<CURLM*>(multi_));
    multi_ = nullptr;
}

bool HttpClient::Start(const std::shared_ptr<HttpRequest>& request) {
    if (!OpenTransport()) return false;
    CURL* easy = Curl().easy_init();
    if (!easy) return false;
    Curl().easy_setopt(easy, CURLOPT_URL, request->url_.c_str());
    // Signals would reach the game's own handlers; name lookups time out without them.
    Curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // An address from a configuration file must not reach files or other protocols.
    Curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    Curl().easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // "" offers every encoding this libcurl decodes (gzip, deflate, ...); a whole board shrinks ~5x.
    Curl().easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    Curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpRequest::OnData);
    Curl().easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    Curl().easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    if (request->timeoutSeconds_ > 0)
        Curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request->timeoutSeconds_ * 1000.f));
    if (Curl().multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        Curl().easy_cleanup(easy);
        return false;
    }
    request->easy_ = easy;
    request->client_ = this;
    active_.push_back(request);
    return true;
}

void HttpClient::Cancel(HttpRequest& request) {
    if (CURL* easy = static_cast<CURL*>(request.easy_)) {
        Curl().multi_remove_handle(static_cast<CURLM*>(multi_), easy);
        Curl().easy_cleanup(easy);
    }
    Forget(request);
}

void HttpClient::Perform() {
    if (!multi_) return;
    int running = 0;
    Curl().multi_perform(static_cast<CURLM*>(multi_), &running);
}

void HttpClient::Poll(int milliseconds) {
    if (!multi_) return;
    Curl().multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, milliseconds, nullptr);
    Perform();
}

void HttpClient::HarvestFinished() {
    if (!multi_) return;
    CURLM* multi = static_cast<CURLM*>(multi_);
    int left = 0;
    while (CURLMsg* message = Curl().multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        HttpRequest* request = nullptr;
        Curl().easy_getinfo(easy, CURLINFO_PRIVATE, &request);
        long status = 0;
        Curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        Curl().multi_remove_handle(multi, easy);
        Curl().easy_cleanup(easy);
        if (!request) continue;
        request->easy_ = nullptr;
        request->client_ = nullptr;
        request->curlCode_ = static_cast<int>(code);
        request->statusCode_ = status;
        const auto it =
            std::find_if(active_.begin(), active_.end(), [&](const auto& r) { return r.get() == request; });
        if (it == active_.end()) continue;
        finished_.push_back(std::move(*it));
        active_.erase(it);
    }
}

void HttpClient::DeliverFinished() {
    // Callbacks last: they may send new requests.
    for (const auto& request : finished_) {
        const CURLcode code = static_cast<CURLcode>(request->curlCode_);
        const long status = request->statusCode_;
        if (code == CURLE_OK) {
            if (status >= 200 && status < 300)
                request->Finish(HttpRequest::Result::Success, status, {});
            else
                request->Finish(HttpRequest::Result::ProtocolError, status,
                                "HTTP status " + std::to_string(status));
        } else if (request->overflow_) {
            request->Finish(HttpRequest::Result::DataProcessingError, status, "the answer is too large");
        } else {
            request->Finish(HttpRequest::Result::ConnectionError, 0, Curl().easy_strerror(code));
        }
    }
    finished_.clear();
}

void HttpClient::WaitForActivity(int milliseconds) {
    if (active_.empty() || !multi_) return;
    if (ReplayTap* tap = ReplayTap::Current(); tap && tap->playing()) return;  // nothing is on the wire
    Curl().multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, milliseconds, nullptr);
}

}  // namespace engine
#endif
