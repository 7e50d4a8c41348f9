#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct HttpReply {
    int status = 0;  // 0: no answer (closed or timed out)
    std::string head;
    std::string body;

    // The value of a header field, matched without regard to case; empty when absent.
    std::string Header(std::string_view name) const;
};

// A blocking HTTP/1.1 client over one TCP connection to 127.0.0.1, for talking to the real service:
// keep-alive, raw bytes for malformed requests, one answer at a time.
class TestHttpClient {
public:
    explicit TestHttpClient(std::uint16_t port);
    TestHttpClient(const TestHttpClient&) = delete;
    TestHttpClient& operator=(const TestHttpClient&) = delete;
    ~TestHttpClient();

    bool Connected() const { return fd_ >= 0; }
    bool Send(std::string_view bytes);
    // Reads one answer framed by its Content-Length; the answer to a HEAD has no body to read.
    HttpReply Read(bool toHead = false);
    HttpReply Get(std::string_view path);
    // True when the server has closed the connection (after everything it sent was read).
    bool ClosedByServer();

private:
    bool Fill();

    int fd_ = -1;
    std::string buffer_;
};

// One GET on a connection of its own.
HttpReply HttpGet(std::uint16_t port, std::string_view path);
