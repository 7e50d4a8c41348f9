#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class HttpClient;
struct HttpAnswer;

// One HTTP GET with a text answer, run asynchronously by the HttpClient, which moves it forward once
// a frame; the completion callback runs on the main thread, inside that frame. Make one with Get,
// then Send it. The client keeps a sent request alive until it has finished, so a request nobody
// waits for (fire and forget) still goes out. Main thread only.
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    enum class Result {
        InProgress,          // not sent yet, or under way
        Success,             // an answer with a 2xx status
        ConnectionError,     // no answer: refused, unreachable, timed out, aborted, or not HTTP
        ProtocolError,       // an answer with a status other than 2xx
        DataProcessingError  // the answer could not be kept (larger than the limit)
    };
    using Callback = std::function<void(HttpRequest&)>;

    // The answer is kept up to this size; a larger one fails.
    static constexpr size_t kDefaultMaxBodyBytes = 4u << 20;

    // keepBody false sends the request and throws the answer's body away.
    static std::shared_ptr<HttpRequest> Get(std::string url, bool keepBody = true);

    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();

    const std::string& url() const { return url_; }
    // Before Send: whole-request limit in seconds; 0 (the default) sets none.
    void SetTimeout(float seconds) { timeoutSeconds_ = seconds; }
    void SetMaxBodyBytes(size_t bytes) { maxBodyBytes_ = bytes; }
    // Runs once, when the request finishes (not when it is aborted).
    void SetOnComplete(Callback callback) { onComplete_ = std::move(callback); }

    // Hands the request to the current client. Without one it fails at once with ConnectionError.
    // A request is sent at most once.
    void Send();
    // Stops a request under way; it ends as ConnectionError and its callback does not run.
    void Abort();

    Result result() const { return result_; }
    bool isDone() const { return result_ != Result::InProgress; }
    // The answer's status code; 0 without an answer.
    long responseCode() const { return responseCode_; }
    // The answer's body (empty when not kept).
    const std::string& text() const { return body_; }
    // Why it failed, for messages; empty on success.
    const std::string& error() const { return error_; }

private:
    friend class HttpClient;
    HttpRequest(std::string url, bool keepBody);

    static size_t OnData(char* data, size_t size, size_t count, void* self);
    void Finish(Result result, long code, std::string error);
    void FinishWith(const HttpAnswer& answer);

    std::string url_;
    bool keepBody_;
    bool sent_ = false;
    float timeoutSeconds_ = 0;
    size_t maxBodyBytes_ = kDefaultMaxBodyBytes;
    bool overflow_ = false;
    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string body_;
    std::string error_;
    Callback onComplete_;
    void* easy_ = nullptr;  // the transfer while under way
    int curlCode_ = 0;      // how the transfer ended, until the client reports it
    long statusCode_ = 0;
    HttpClient* client_ = nullptr;
    uint32_t replayNumber_ = 0;  // its number among the session's sends, while a replay tap is set
    bool inSend_ = false;
};

}  // namespace engine
