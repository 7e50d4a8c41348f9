#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP/1.1 server on 127.0.0.1 for tests: one thread accepts, one thread per connection reads
// the request line, asks the handler for the answer and writes it with Connection: close. An answer
// can be held back until Release() (a slow service), or be raw bytes that are not HTTP at all.
class TestHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        bool hold = false;  // wait for Release() (or the server's end) before answering
        bool raw = false;   // send body as it is, with no status line or headers
    };
    using Handler = std::function<Answer(const std::string& path)>;

    explicit TestHttpServer(Handler handler) : handler_(std::move(handler)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listen_, 64) != 0)
            return;
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;
    ~TestHttpServer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        released_.notify_all();
        if (acceptor_.joinable()) acceptor_.join();
        for (std::thread& t : connections_) t.join();
        if (listen_ >= 0) ::close(listen_);
    }

    int port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    // Held answers (and later ones) go out.
    void Release() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
    }
    // The raw paths asked for so far, in the order they arrived.
    std::vector<std::string> Paths() const {
        std::lock_guard lock(mutex_);
        return paths_;
    }
    // Waits up to the bound until n requests have arrived.
    bool WaitForRequests(size_t n, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, bound, [&] { return paths_.size() >= n; });
    }

    // A port on 127.0.0.1 that nothing listens on (bound, then closed again).
    static int ClosedPort() {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(s);
        return ntohs(addr.sin_port);
    }

private:
    bool stopping() {
        std::lock_guard lock(mutex_);
        return stop_;
    }

    void AcceptLoop() {
        while (!stopping()) {
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            std::lock_guard lock(mutex_);
            connections_.emplace_back([this, fd] { Serve(fd); });
        }
    }

    void Serve(int fd) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos && !stopping()) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<size_t>(n));
        }
        // "GET /path HTTP/1.1"
        const size_t start = request.find(' ');
        const size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
        if (end == std::string::npos) {
            ::close(fd);
            return;
        }
        const std::string path = request.substr(start + 1, end - start - 1);
        {
            std::lock_guard lock(mutex_);
            paths_.push_back(path);
        }
        arrived_.notify_all();
        const Answer answer = handler_(path);
        if (answer.hold) {
            std::unique_lock lock(mutex_);
            released_.wait(lock, [&] { return release_ || stop_; });
        }
        std::string out = answer.body;
        if (!answer.raw)
            out = "HTTP/1.1 " + std::to_string(answer.status) + " " + (answer.status < 400 ? "OK" : "Error") +
                  "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(answer.body.size()) +
                  "\r\nConnection: close\r\n\r\n" + answer.body;
        for (size_t sent = 0; sent < out.size();) {
            const ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
    }

    Handler handler_;
    int listen_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::condition_variable arrived_;
    std::vector<std::thread> connections_;
    std::vector<std::string> paths_;
    bool stop_ = false;
    bool release_ = false;
};
