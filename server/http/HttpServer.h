#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "server/core/Metrics.h"
#include "server/core/Response.h"
#include "server/http/AddressLimits.h"

namespace leaderboard {

// A small HTTP/1.1 server for GET and HEAD requests: keep-alive and pipelining, many connections per
// worker thread (each worker waits on its own epoll set and takes turns accepting). OPTIONS answers a
// browser's preflight, and every answer lets any origin read it. Other methods get 405, malformed
// requests 400, oversized heads 414/431; bodies are refused. Answers are gzip-compressed for clients
// that accept it. Per-address limits answer 429. Logs nothing but failures, never a path.
class HttpServer {
public:
    // `head`: a HEAD request; its answer's body is not sent.
    using Handler = std::function<Response(std::string_view target, bool head)>;

    struct Options {
        std::string host = "127.0.0.1";
        std::uint16_t port = 0;  // 0 picks a free port
        int threads = 4;
        std::size_t maxHeadBytes = 8192;
        std::size_t maxConnections = 4096;
        std::chrono::milliseconds idleTimeout{30000};     // a kept-alive connection with nothing to do
        std::chrono::milliseconds requestTimeout{10000};  // a request head that never finishes arriving
        AddressLimits::Options limits;
        // Connections from a loopback address are a reverse proxy's: not limited themselves, their
        // requests limited by the client address the proxy names in X-Forwarded-For.
        bool trustForwardedFor = false;
        Metrics* metrics = nullptr;  // counts every answer when given
    };

    HttpServer(Options options, Handler handler);
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;
    ~HttpServer();

    // Binds and listens, then starts the workers. Throws std::runtime_error with the reason.
    void Start();
    // "HOST:PORT" as bound, numeric ("[::1]:PORT" for IPv6).
    const std::string& Address() const { return address_; }
    std::uint16_t Port() const { return port_; }
    // Stops accepting, closes every connection and joins the workers. Safe to call more than once.
    void Stop();

    struct Connection;

private:
    void Work();

    Options options_;
    Handler handler_;
    int listenFd_ = -1;
    int stopFd_ = -1;
    std::string address_;
    std::uint16_t port_ = 0;
    std::atomic<std::size_t> connections_{0};
    std::unique_ptr<AddressLimits> limits_;
    std::vector<std::thread> workers_;
};

}  // namespace leaderboard
