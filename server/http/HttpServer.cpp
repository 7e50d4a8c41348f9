#include "server/http/HttpServer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "server/core/Gzip.h"
#include "server/core/Log.h"
#include "server/http/HttpRequestParser.h"

namespace leaderboard {

namespace {

using Clock = std::chrono::steady_clock;

// Unread input kept per connection: a few pipelined requests, well above the head limit.
constexpr std::size_t kMaxBufferedInput = 64 * 1024;
// Answers queued but not yet sent before the connection stops reading further requests.
constexpr std::size_t kMaxQueuedOutput = 1024 * 1024;
// How long a closing connection may take to read our last answer before it is cut.
constexpr auto kDrainTimeout = std::chrono::milliseconds(2000);

// Markers in the epoll sets for the two descriptors that are not connections.
char listenTag;
char stopTag;

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 414:
            return "URI Too Long";
        case 429:
            return "Too Many Requests";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        case 505:
            return "HTTP Version Not Supported";
        default:
            return "Error";
    }
}

// Answers waiting to be sent. A large body stays its own piece and goes out with writev, never copied;
// a cached body is sent from the cache, kept alive by the piece.
class Output {
public:
    std::size_t Bytes() const { return bytes_; }
    bool Empty() const { return bytes_ == 0; }

    void Push(std::string piece) {
        if (piece.empty()) return;
        bytes_ += piece.size();
        // Small answers (pipelined requests) share a piece, so a burst of them costs one send.
        if (!pieces_.empty() && !pieces_.back().owner && piece.size() < kSmall &&
            pieces_.back().text.size() < kSmall)
            pieces_.back().text += piece;
        else
            pieces_.push_back({std::move(piece), nullptr, {}});
    }

    void Push(std::shared_ptr<const CachedBody> owner, std::string_view view) {
        if (view.empty()) return;
        bytes_ += view.size();
        pieces_.push_back({{}, std::move(owner), view});
    }

    // False on a connection error; true when everything went or the socket is full.
    bool Send(int fd) {
        while (bytes_ > 0) {
            iovec vectors[16];
            int count = 0;
            for (auto piece = pieces_.begin(); piece != pieces_.end() && count < 16; ++piece, ++count) {
                const std::size_t skip = count == 0 ? frontSent_ : 0;
                const std::string_view data = piece->View();
                vectors[count] = {const_cast<char*>(data.data()) + skip, data.size() - skip};
            }
            msghdr message{};
            message.msg_iov = vectors;
            message.msg_iovlen = static_cast<std::size_t>(count);
            const ssize_t sent = ::sendmsg(fd, &message, MSG_NOSIGNAL);
            if (sent < 0) {
                if (errno == EINTR) continue;
                return errno == EAGAIN || errno == EWOULDBLOCK;
            }
            Consume(static_cast<std::size_t>(sent));
        }
        return true;
    }

private:
    static constexpr std::size_t kSmall = 16 * 1024;

    struct Piece {
        std::string text;
        std::shared_ptr<const CachedBody> owner;  // when set, the bytes are `view`, inside it
        std::string_view view;
        std::string_view View() const { return owner ? view : std::string_view(text); }
    };

    void Consume(std::size_t sent) {
        bytes_ -= sent;
        while (sent > 0) {
            const std::size_t left = pieces_.front().View().size() - frontSent_;
            if (sent < left) {
                frontSent_ += sent;
                return;
            }
            sent -= left;
            pieces_.pop_front();
            frontSent_ = 0;
        }
    }

    std::deque<Piece> pieces_;
    std::size_t frontSent_ = 0;
    std::size_t bytes_ = 0;
};

// Below this an answer goes out as it is even to a client that takes gzip.
constexpr std::size_t kMinGzipBytes = 1024;

constexpr const char* kMethods = "GET, HEAD, OPTIONS";

struct Framing {
    bool keepAlive = true;
    bool head = false;         // a HEAD: the head as for GET, no body
    bool acceptsGzip = false;  // the client takes gzip
    const char* allow = nullptr;
    bool preflight = false;  // answers a CORS preflight
};

void AppendResponse(Output& out, Response response, const Framing& framing) {
    // The cached gzip form when there is one, else compressed here when that saves enough.
    std::string_view body = response.Body();
    bool gzip = false;
    if (framing.acceptsGzip && response.status == 200) {
        if (response.cached && !response.cached->gzip.empty()) {
            body = response.cached->gzip;
            gzip = true;
        } else if (!response.cached && response.body.size() >= kMinGzipBytes) {
            std::string packed = Gzip(response.body, 1);
            if (!packed.empty() && packed.size() < response.body.size()) {
                response.body = std::move(packed);
                body = response.body;
                gzip = true;
            }
        }
    }
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
    if (response.status != 204) {
        head += "Content-Type: " + response.contentType +
                "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    }
    head += "Cache-Control: no-store\r\nAccess-Control-Allow-Origin: *\r\n";
    if (response.status == 200 && body.size() >= kMinGzipBytes / 4) head += "Vary: Accept-Encoding\r\n";
    if (gzip) head += "Content-Encoding: gzip\r\n";
    if (response.retryAfterSeconds > 0)
        head += "Retry-After: " + std::to_string(response.retryAfterSeconds) + "\r\n";
    if (framing.allow) head += std::string("Allow: ") + framing.allow + "\r\n";
    if (framing.preflight)
        head += std::string("Access-Control-Allow-Methods: ") + kMethods +
                "\r\nAccess-Control-Allow-Headers: *\r\nAccess-Control-Max-Age: 86400\r\n";
    if (!framing.keepAlive) head += "Connection: close\r\n";
    head += "\r\n";
    out.Push(std::move(head));
    if (framing.head || response.status == 204) return;
    if (response.cached)
        out.Push(std::move(response.cached), body);
    else
        out.Push(std::move(response.body));
}

Response ErrorResponse(int status) {
    Response response;
    response.status = status;
    response.body = std::string(Reason(status)) + "\n";
    return response;
}

std::string Describe(const sockaddr* address, socklen_t length) {
    char host[NI_MAXHOST], port[NI_MAXSERV];
    if (getnameinfo(address, length, host, sizeof host, port, sizeof port, NI_NUMERICHOST | NI_NUMERICSERV) !=
        0)
        return "?";
    return address->sa_family == AF_INET6 ? "[" + std::string(host) + "]:" + port
                                          : std::string(host) + ":" + port;
}

// The numeric host of a peer, the key of its limits.
std::string HostOf(const sockaddr_storage& address) {
    char host[INET6_ADDRSTRLEN] = "?";
    if (address.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, host, sizeof host);
    else if (address.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, host, sizeof host);
    return host;
}

// Also an IPv4 loopback peer of a socket listening on both families ("::ffff:127.0.0.1").
bool IsLoopback(const std::string& host) {
    return host.starts_with("127.") || host.starts_with("::ffff:127.") || host == "::1";
}

}  // namespace

struct HttpServer::Connection {
    int fd = -1;
    std::string in;
    std::size_t inStart = 0;  // first byte of `in` not yet taken by a request
    Output out;
    bool closeAfterFlush = false;
    bool draining = false;  // our side is shut; reading what is left until the peer closes
    bool peerClosed = false;
    std::uint32_t interest = 0;
    Clock::time_point lastActive;
    std::optional<Clock::time_point> partialSince;  // when the unfinished request head began to arrive
    std::string address;                            // the peer's numeric host
    bool limited = true;                            // counted in the per-address connection limit
    bool proxy = false;  // a trusted proxy: its requests are limited by the address it forwards for
};

namespace {

using Connection = HttpServer::Connection;

// One worker thread: its own epoll set, its own connections.
class Worker {
public:
    Worker(const HttpServer::Options& options, const HttpServer::Handler& handler, int listenFd, int stopFd,
           std::atomic<std::size_t>& count, AddressLimits& limits)
        : options_(options),
          handler_(handler),
          listenFd_(listenFd),
          stopFd_(stopFd),
          count_(count),
          limits_(limits) {}
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker() {
        for (auto& [fd, connection] : connections_) {
            ::close(fd);
            if (connection->limited) limits_.CloseConnection(connection->address);
        }
        count_ -= connections_.size();
        if (epollFd_ >= 0) ::close(epollFd_);
    }

    void Run() {
        epollFd_ = epoll_create1(EPOLL_CLOEXEC);
        if (epollFd_ < 0) {
            Log(std::string("epoll: ") + std::strerror(errno));
            return;
        }
        // Exclusive: a new connection wakes one waiting worker, not all of them.
        epoll_event listen{EPOLLIN | EPOLLEXCLUSIVE, {.ptr = &listenTag}};
        epoll_event stop{EPOLLIN, {.ptr = &stopTag}};
        epoll_ctl(epollFd_, EPOLL_CTL_ADD, listenFd_, &listen);
        epoll_ctl(epollFd_, EPOLL_CTL_ADD, stopFd_, &stop);

        epoll_event events[128];
        Clock::time_point lastSweep = Clock::now();
        while (true) {
            const int ready = epoll_wait(epollFd_, events, 128, 500);
            if (ready < 0 && errno != EINTR) {
                Log(std::string("epoll_wait: ") + std::strerror(errno));
                return;
            }
            now_ = Clock::now();
            for (int i = 0; i < ready; ++i) {
                void* tag = events[i].data.ptr;
                if (tag == &stopTag) return;
                if (tag == &listenTag) {
                    Accept();
                    continue;
                }
                auto* connection = static_cast<Connection*>(tag);
                if (!Serve(*connection, events[i].events)) Close(connection->fd);
            }
            if (now_ - lastSweep >= std::chrono::seconds(1)) {
                Sweep();
                lastSweep = now_;
            }
        }
    }

private:
    // One connection per wake-up, so a burst of new clients spreads over the workers.
    void Accept() {
        sockaddr_storage peer{};
        socklen_t peerLength = sizeof peer;
        const int fd =
            accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &peerLength, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                Log(std::string("accept: ") + std::strerror(errno));
                // The listener stays readable; pause so this does not spin.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            return;
        }
        if (count_.fetch_add(1) >= options_.maxConnections) {
            --count_;
            ::close(fd);
            return;
        }
        auto connection = std::make_unique<Connection>();
        connection->address = HostOf(peer);
        // A trusted proxy carries many clients on its connections; it bounds them itself.
        connection->proxy = options_.trustForwardedFor && IsLoopback(connection->address);
        connection->limited = !connection->proxy;
        if (connection->limited && !limits_.OpenConnection(connection->address)) {
            // One address holding many connections would shut everyone else out; it is told so once.
            static constexpr std::string_view kWhy = "too many connections from your address\n";
            const std::string busy =
                "HTTP/1.1 429 Too Many Requests\r\nContent-Type: text/plain; charset=utf-8\r\n"
                "Content-Length: " +
                std::to_string(kWhy.size()) +
                "\r\nRetry-After: 10\r\nAccess-Control-Allow-Origin: *\r\n"
                "Connection: close\r\n\r\n" +
                std::string(kWhy);
            (void)!::send(fd, busy.data(), busy.size(), MSG_NOSIGNAL);
            ::close(fd);
            --count_;
            if (options_.metrics) options_.metrics->Reject(Metrics::Rejection::Connections);
            return;
        }
        const int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        connection->fd = fd;
        connection->lastActive = now_;
        connection->interest = EPOLLIN | EPOLLRDHUP;
        epoll_event event{connection->interest, {.ptr = connection.get()}};
        if (epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &event) != 0) {
            --count_;
            ::close(fd);
            if (connection->limited) limits_.CloseConnection(connection->address);
            return;
        }
        connections_.emplace(fd, std::move(connection));
    }

    void Close(int fd) {
        const auto found = connections_.find(fd);
        if (found == connections_.end()) return;
        if (found->second->limited) limits_.CloseConnection(found->second->address);
        connections_.erase(found);
        ::close(fd);  // also leaves the epoll set
        --count_;
    }

    void SetInterest(Connection& connection, std::uint32_t interest) {
        if (connection.interest == interest) return;
        connection.interest = interest;
        epoll_event event{interest, {.ptr = &connection}};
        epoll_ctl(epollFd_, EPOLL_CTL_MOD, connection.fd, &event);
    }

    // False when the connection is finished and should be closed.
    bool Serve(Connection& connection, std::uint32_t events) {
        if (events & EPOLLERR) return false;
        connection.lastActive = now_;
        if (connection.draining) return Drain(connection);
        if ((events & (EPOLLIN | EPOLLHUP | EPOLLRDHUP)) && !Receive(connection)) return false;
        return Advance(connection);
    }

    bool Receive(Connection& connection) {
        char buffer[16384];
        while (connection.in.size() - connection.inStart < kMaxBufferedInput) {
            const ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, 0);
            if (got > 0) {
                connection.in.append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0) {
                connection.peerClosed = true;
                return true;
            } else if (errno == EINTR) {
                continue;
            } else {
                return errno == EAGAIN || errno == EWOULDBLOCK;
            }
        }
        return true;
    }

    bool Drain(Connection& connection) {
        char sink[4096];
        while (true) {
            const ssize_t got = ::recv(connection.fd, sink, sizeof sink, 0);
            if (got > 0) continue;
            if (got < 0 && errno == EINTR) continue;
            return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }

    // Answers what has arrived and sends what it can; false when the connection is done.
    bool Advance(Connection& connection) {
        while (true) {
            while (!connection.closeAfterFlush && connection.out.Bytes() < kMaxQueuedOutput &&
                   AnswerOne(connection)) {
            }
            connection.in.erase(0, connection.inStart);
            connection.inStart = 0;
            if (!Flush(connection)) return false;
            if (!connection.out.Empty()) {
                SetInterest(connection, EPOLLOUT);
                return true;
            }
            if (connection.closeAfterFlush) {
                // Shut our side and read on until the peer closes, so our last answer is not lost to a
                // reset caused by unread input.
                ::shutdown(connection.fd, SHUT_WR);
                connection.draining = true;
                SetInterest(connection, EPOLLIN | EPOLLRDHUP);
                return !connection.peerClosed;
            }
            const HttpRequestHead next = HttpRequestParser::Parse(connection.in, options_.maxHeadBytes);
            if (next.state == HttpRequestHead::State::Incomplete) break;
        }
        if (connection.peerClosed) return false;
        SetInterest(connection, EPOLLIN | EPOLLRDHUP);
        return true;
    }

    // Answers the first complete request in the input; false when there is none (or no more may follow).
    bool AnswerOne(Connection& connection) {
        const std::string_view pending = std::string_view(connection.in).substr(connection.inStart);
        if (pending.empty()) return false;
        const HttpRequestHead head = HttpRequestParser::Parse(pending, options_.maxHeadBytes);
        if (head.state == HttpRequestHead::State::Incomplete) {
            if (!connection.partialSince) connection.partialSince = now_;
            return false;
        }
        connection.partialSince.reset();
        if (head.state == HttpRequestHead::State::Invalid) {
            Respond(connection, ErrorResponse(head.errorStatus), {.keepAlive = false});
            connection.inStart = connection.in.size();
            connection.closeAfterFlush = true;
            return false;
        }
        connection.inStart += head.length;
        // A body is never read, so the connection cannot go on after a request that has one.
        const bool keepAlive = head.keepAlive && !head.hasBody;
        const std::string& client =
            connection.proxy && !head.forwardedFor.empty() ? head.forwardedFor : connection.address;
        const bool isHead = head.method == "HEAD";
        if (head.method != "GET" && !isHead && head.method != "OPTIONS") {
            Respond(connection, ErrorResponse(405), {.keepAlive = keepAlive, .allow = kMethods});
        } else if (head.hasBody) {
            Respond(connection, ErrorResponse(400), {.keepAlive = false});
        } else if (const int wait = limits_.TakeRequest(client, now_); wait > 0) {
            if (options_.metrics) options_.metrics->Reject(Metrics::Rejection::Rate);
            Response busy = ErrorResponse(429);
            busy.retryAfterSeconds = wait;
            Respond(connection, std::move(busy), {.keepAlive = keepAlive});
        } else if (head.method == "OPTIONS") {
            // A browser's preflight: any origin may read the board with plain GETs.
            Response preflight;
            preflight.status = 204;
            preflight.route = Route::Preflight;
            Respond(connection, std::move(preflight),
                    {.keepAlive = keepAlive, .allow = kMethods, .preflight = true});
        } else {
            try {
                Response response = handler_(head.target, isHead);
                // Only a HEAD of a write path is refused by its method there; its GET would do.
                const char* allow = response.status == 405 ? "GET" : nullptr;
                Respond(connection, std::move(response),
                        {.keepAlive = keepAlive,
                         .head = isHead,
                         .acceptsGzip = head.acceptsGzip,
                         .allow = allow});
            } catch (const std::exception& error) {
                Log(std::string("request failed: ") + error.what());
                Respond(connection, ErrorResponse(500), {.keepAlive = keepAlive});
            }
        }
        if (!keepAlive) connection.closeAfterFlush = true;
        return keepAlive;
    }

    bool Flush(Connection& connection) { return connection.out.Send(connection.fd); }

    void Respond(Connection& connection, Response response, const Framing& framing) {
        if (options_.metrics)
            options_.metrics->Record(response.route, response.status,
                                     std::chrono::duration<double>(Clock::now() - now_).count());
        AppendResponse(connection.out, std::move(response), framing);
    }

    // Cuts connections that sit idle, never finish a request, or never read their answer.
    void Sweep() {
        std::vector<int> expired;
        for (const auto& [fd, connection] : connections_) {
            const auto quiet = now_ - connection->lastActive;
            const bool late = connection->draining ? quiet > kDrainTimeout
                              : connection->partialSince
                                  ? now_ - *connection->partialSince > options_.requestTimeout
                                  : quiet > options_.idleTimeout;
            if (late) expired.push_back(fd);
        }
        for (const int fd : expired) Close(fd);
        FlushLogRepeats();
    }

    const HttpServer::Options& options_;
    const HttpServer::Handler& handler_;
    const int listenFd_;
    const int stopFd_;
    std::atomic<std::size_t>& count_;
    AddressLimits& limits_;
    int epollFd_ = -1;
    Clock::time_point now_;
    std::unordered_map<int, std::unique_ptr<Connection>> connections_;
};

}  // namespace

HttpServer::HttpServer(Options options, Handler handler)
    : options_(std::move(options)),
      handler_(std::move(handler)),
      limits_(std::make_unique<AddressLimits>(options_.limits)) {}

HttpServer::~HttpServer() {
    Stop();
    if (listenFd_ >= 0) ::close(listenFd_);
    if (stopFd_ >= 0) ::close(stopFd_);
}

void HttpServer::Start() {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(options_.port);
    const std::string where = options_.host + ":" + port;
    if (const int rc = getaddrinfo(options_.host.empty() ? nullptr : options_.host.c_str(), port.c_str(),
                                   &hints, &found);
        rc != 0)
        throw std::runtime_error("cannot resolve " + options_.host + ": " + gai_strerror(rc));
    int error = 0;
    for (const addrinfo* candidate = found; candidate && listenFd_ < 0; candidate = candidate->ai_next) {
        const int fd = ::socket(candidate->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            error = errno;
            continue;
        }
        const int one = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (::bind(fd, candidate->ai_addr, candidate->ai_addrlen) != 0 || ::listen(fd, 1024) != 0) {
            error = errno;
            ::close(fd);
            continue;
        }
        listenFd_ = fd;
    }
    freeaddrinfo(found);
    if (listenFd_ < 0) throw std::runtime_error("cannot listen on " + where + ": " + std::strerror(error));

    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&bound), &length);
    address_ = Describe(reinterpret_cast<sockaddr*>(&bound), length);
    port_ = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                              : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);

    stopFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stopFd_ < 0) throw std::runtime_error(std::string("eventfd: ") + std::strerror(errno));
    const int threads = options_.threads < 1 ? 1 : options_.threads;
    for (int i = 0; i < threads; ++i)
        workers_.emplace_back([this] {
            Worker worker(options_, handler_, listenFd_, stopFd_, connections_, *limits_);
            worker.Run();
        });
}

void HttpServer::Stop() {
    if (workers_.empty()) return;
    // Never read, so it stays readable and every worker sees it.
    const std::uint64_t one = 1;
    if (::write(stopFd_, &one, sizeof one) < 0) Log(std::string("stop: ") + std::strerror(errno));
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
}

}  // namespace leaderboard
