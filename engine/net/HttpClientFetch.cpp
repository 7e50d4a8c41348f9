// The HTTP client's transport in the browser: the page's fetch, through emscripten's fetch library.
// The browser enforces cross-origin rules: a service that does not allow the page's origin (no CORS
// answer) fails like one that cannot be reached, at once, and the game says the services are
// unavailable.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/ReplayTap.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"

namespace engine {

namespace {

// HttpRequest::curlCode_ while the fetch is under way; then 0 for an answer, 1 for none.
constexpr int kUnderWay = -1;
constexpr int kAnswered = 0;
constexpr int kNoAnswer = 1;

}  // namespace

HttpClient::HttpClient() {
    active_.reserve(8);
    finished_.reserve(8);
    current_ = this;
}

void HttpClient::CloseTransport() {}

namespace {

void Finished(emscripten_fetch_t* fetch, bool success) {
    auto* request = static_cast<HttpRequest*>(fetch->userData);
    if (!request) return;  // cancelled: the close that cancels it calls back once more
    HttpClient::OnFetchDone(*request, fetch, success);
}

void OnSuccess(emscripten_fetch_t* fetch) { Finished(fetch, true); }
void OnError(emscripten_fetch_t* fetch) { Finished(fetch, false); }

}  // namespace

void HttpClient::OnFetchDone(HttpRequest& request, void* handle, bool success) {
    auto* fetch = static_cast<emscripten_fetch_t*>(handle);
    // Any status is an answer; 0 means none came (refused, unreachable, timed out, or not allowed).
    const bool answered = success || fetch->status > 0;
    request.statusCode_ = answered ? fetch->status : 0;
    if (answered && fetch->numBytes > 0)
        HttpRequest::OnData(const_cast<char*>(fetch->data), 1, static_cast<size_t>(fetch->numBytes),
                            &request);
    request.curlCode_ = answered ? kAnswered : kNoAnswer;
    request.easy_ = nullptr;
    fetch->userData = nullptr;
    emscripten_fetch_close(fetch);
}

bool HttpClient::Start(const std::shared_ptr<HttpRequest>& request) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    attr.userData = request.get();
    if (request->timeoutSeconds_ > 0)
        attr.timeoutMSecs = static_cast<unsigned>(request->timeoutSeconds_ * 1000.f);
    request->curlCode_ = kUnderWay;
    request->client_ = this;
    active_.push_back(request);
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, request->url_.c_str());
    if (request->curlCode_ == kUnderWay) request->easy_ = fetch;
    return true;
}

void HttpClient::Cancel(HttpRequest& request) {
    if (auto* fetch = static_cast<emscripten_fetch_t*>(request.easy_)) {
        fetch->userData = nullptr;
        emscripten_fetch_close(fetch);
    }
    Forget(request);
}

// The page's fetch moves on by itself while the page has control.
void HttpClient::Perform() {}

void HttpClient::Poll(int milliseconds) {
    // Nothing wakes a nap early here: short ones, so an answer is not kept waiting long.
    emscripten_sleep(static_cast<unsigned>(std::min(milliseconds, 5)));
}

void HttpClient::HarvestFinished() {
    for (auto it = active_.begin(); it != active_.end();) {
        if ((*it)->curlCode_ == kUnderWay) {
            ++it;
            continue;
        }
        (*it)->client_ = nullptr;
        finished_.push_back(std::move(*it));
        it = active_.erase(it);
    }
}

void HttpClient::DeliverFinished() {
    for (const auto& request : finished_) {
        const long status = request->statusCode_;
        if (request->overflow_) {
            request->Finish(HttpRequest::Result::DataProcessingError, status, "the answer is too large");
        } else if (request->curlCode_ != kAnswered) {
            request->Finish(HttpRequest::Result::ConnectionError, 0,
                            "no answer (unreachable, timed out, or not allowed from this page)");
        } else if (status >= 200 && status < 300) {
            request->Finish(HttpRequest::Result::Success, status, {});
        } else {
            request->Finish(HttpRequest::Result::ProtocolError, status,
                            "HTTP status " + std::to_string(status));
        }
    }
    finished_.clear();
}

void HttpClient::WaitForActivity(int milliseconds) {
    if (active_.empty()) return;
    if (ReplayTap* tap = ReplayTap::Current(); tap && tap->playing()) return;
    emscripten_sleep(static_cast<unsigned>(std::max(milliseconds, 0)));
}

}  // namespace engine
#endif
