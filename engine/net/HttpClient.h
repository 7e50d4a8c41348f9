#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class HttpRequest;

// The engine's HTTP client over libcurl's multi interface: every request under way shares one
// multi handle, which is moved forward without blocking once a frame (frame step 2), and finished
// requests call back there, on the main thread. Add it to the engine with Engine::AddSystem, and
// remove it before it is destroyed; destroying it aborts what is still under way. The one made last
// (while it lives) is Current().
class HttpClient : public EngineSystem {
public:
    HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient() override;

    static HttpClient* Current() { return current_; }

    void BeginFrame() override;

    // Requests under way.
    size_t activeCount() const { return active_.size(); }
    // Blocks up to `milliseconds` until a request under way has something to do (tests and tools that
    // step frames faster than real time); returns at once when none is under way.
    void WaitForActivity(int milliseconds);

    // For frames stepped faster than real time (a fixed frame time, headless or offscreen): each frame
    // first waits until every request under way that someone waits for (it keeps its answer and has a
    // time limit) has finished, which its limit bounds. Such an answer then arrives in the first frame
    // after its request went out however fast the frames run, so a run's outcome does not depend on
    // the machine's speed, and a slow service still gets its limit in real seconds.
    void SetAwaitAnswers(bool await) { awaitAnswers_ = await; }

#ifdef __EMSCRIPTEN__
    // The browser's fetch has finished a request (handle is its emscripten_fetch_t).
    static void OnFetchDone(HttpRequest& request, void* handle, bool success);
#endif

private:
    friend class HttpRequest;
    bool Start(const std::shared_ptr<HttpRequest>& request);
    // A replay's request: kept under way until its recorded answer is due.
    void Hold(const std::shared_ptr<HttpRequest>& request);
    void DeliverRecorded();
    void Cancel(HttpRequest& request);
    // The request leaves the list of those under way (its transfer is already gone).
    void Forget(HttpRequest& request);
    // The transport's part: move transfers on without waiting; wait up to the time for activity and
    // move them on; let go of the transport (the destructor, once every request is cancelled).
    void Perform();
    void Poll(int milliseconds);
    void CloseTransport();
#ifndef __EMSCRIPTEN__
    // Opens libcurl's multi handle at the first request; false when there is no transport.
    bool OpenTransport();
#endif
    // Moves finished transfers to finished_; DeliverFinished then runs their callbacks.
    void HarvestFinished();
    void DeliverFinished();
    // The longest time limit among the requests under way that someone waits for; 0 when none.
    float LongestAwaitedLimit() const;
    void AwaitAnswers();

    static inline HttpClient* current_ = nullptr;

#ifndef __EMSCRIPTEN__
    void* multi_ = nullptr;  // libcurl's multi handle, made for the first request
    bool transportTried_ = false;
#endif
    bool awaitAnswers_ = false;
    std::vector<std::shared_ptr<HttpRequest>> active_;
    std::vector<std::shared_ptr<HttpRequest>> finished_;  // kept between frames, so it never regrows
};

}  // namespace engine
