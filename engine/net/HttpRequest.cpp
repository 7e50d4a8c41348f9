#include "engine/net/HttpRequest.h"

#include <utility>

#include "engine/core/ReplayTap.h"
#include "engine/net/HttpClient.h"

namespace engine {

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url, bool keepBody) {
    return std::shared_ptr<HttpRequest>(new HttpRequest(std::move(url), keepBody));
}

HttpRequest::HttpRequest(std::string url, bool keepBody) : url_(std::move(url)), keepBody_(keepBody) {}

// The client holds every request under way, so one that is destroyed is never under way.
HttpRequest::~HttpRequest() = default;

void HttpRequest::Send() {
    if (sent_) return;
    sent_ = true;
    HttpClient* client = HttpClient::Current();
    ReplayTap* tap = ReplayTap::Current();
    if (tap) replayNumber_ = tap->HttpSent();
    inSend_ = true;
    if (tap && tap->playing()) {
        // A replay answers from its recording and never reaches the network.
        if (HttpAnswer answer; tap->HttpAnswerAtSend(replayNumber_, answer))
            FinishWith(answer);
        else if (client)
            client->Hold(shared_from_this());
        else
            Finish(Result::ConnectionError, 0, "no HTTP client is running");
    } else if (!client) {
        Finish(Result::ConnectionError, 0, "no HTTP client is running");
    } else if (!client->Start(shared_from_this())) {
        Finish(Result::ConnectionError, 0, "the request could not be made");
    }
    inSend_ = false;
}

void HttpRequest::FinishWith(const HttpAnswer& answer) {
    if (keepBody_) body_ = answer.body;
    Finish(static_cast<Result>(answer.result), answer.code, answer.error);
}

void HttpRequest::Abort() {
    if (isDone()) return;
    if (client_) client_->Cancel(*this);
    result_ = Result::ConnectionError;
    error_ = "aborted";
}

size_t HttpRequest::OnData(char* data, size_t size, size_t count, void* self) {
    auto* request = static_cast<HttpRequest*>(self);
    const size_t n = size * count;
    if (!request->keepBody_) return n;
    if (request->body_.size() + n > request->maxBodyBytes_) {
        request->overflow_ = true;
        return 0;  // ends the transfer with a write error
    }
    request->body_.append(data, n);
    return n;
}

void HttpRequest::Finish(Result result, long code, std::string error) {
    result_ = result;
    responseCode_ = code;
    error_ = std::move(error);
    if (ReplayTap* tap = ReplayTap::Current(); tap && !tap->playing())
        tap->HttpFinished(HttpAnswer{replayNumber_, static_cast<uint8_t>(result), static_cast<int32_t>(code),
                                     inSend_, body_, error_});
    if (Callback callback = std::move(onComplete_)) callback(*this);
}

}  // namespace engine
