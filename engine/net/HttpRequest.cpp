#include "engine/net/HttpRequest.h"

#include <utility>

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
    if (!client) {
        Finish(Result::ConnectionError, 0, "no HTTP client is running");
        return;
    }
    if (!client->Start(shared_from_this()))
        Finish(Result::ConnectionError, 0, "the request could not be made");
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
    if (Callback callback = std::move(onComplete_)) callback(*this);
}

}  // namespace engine
