#include "server/http/HttpRequestParser.h"

#include <algorithm>
#include <cstdint>

namespace leaderboard {

namespace {

constexpr int kMaxHeaderFields = 100;

bool IsTokenChar(char c) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsTokenChar);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Next line without its line ending (CRLF, or a bare LF as recipients may accept); false when the line
// has not fully arrived.
bool NextLine(std::string_view buffer, std::size_t& at, std::string_view& line) {
    const std::size_t end = buffer.find('\n', at);
    if (end == std::string_view::npos) return false;
    line = buffer.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at = end + 1;
    return true;
}

HttpRequestHead Invalid(int status) {
    HttpRequestHead head;
    head.state = HttpRequestHead::State::Invalid;
    head.errorStatus = status;
    return head;
}

// Reduces "http://host:port/path" to "/path"; a path stays as it is. False for anything else.
bool ToPath(std::string_view target, std::string& path) {
    for (const char c : target)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    if (target.starts_with('/')) {
        path = target;
        return true;
    }
    const std::size_t scheme = target.find("://");
    if (scheme == std::string_view::npos) return false;
    const std::string_view name = target.substr(0, scheme);
    if (!EqualsIgnoringCase(name, "http") && !EqualsIgnoringCase(name, "https")) return false;
    const std::size_t slash = target.find('/', scheme + 3);
    path = slash == std::string_view::npos ? "/" : std::string(target.substr(slash));
    return true;
}

// "Connection: close" or "keep-alive", among other comma-separated options.
void ReadConnectionOptions(std::string_view value, bool& close, bool& keepAlive) {
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        const std::string_view option = Trim(value.substr(0, comma));
        if (EqualsIgnoringCase(option, "close")) close = true;
        if (EqualsIgnoringCase(option, "keep-alive")) keepAlive = true;
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
}

// Whether "gzip" (or "*") is among the codings of an Accept-Encoding value with a weight above 0.
bool AcceptsGzip(std::string_view value) {
    bool accepted = false;
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        std::string_view item = value.substr(0, comma);
        const std::size_t semicolon = item.find(';');
        const std::string_view coding = Trim(item.substr(0, semicolon));
        if (EqualsIgnoringCase(coding, "gzip") || EqualsIgnoringCase(coding, "x-gzip") || coding == "*") {
            bool refused = false;
            if (semicolon != std::string_view::npos) {
                std::string_view weight = Trim(item.substr(semicolon + 1));
                if (weight.size() >= 2 && Lower(weight[0]) == 'q' && weight[1] == '=') {
                    weight.remove_prefix(2);
                    refused = weight.find_first_not_of("0.") == std::string_view::npos;
                }
            }
            accepted = !refused;
            if (coding != "*") return accepted;
        }
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    return accepted;
}

}  // namespace

HttpRequestHead HttpRequestParser::Parse(std::string_view buffer, std::size_t maxHeadBytes) {
    std::size_t at = 0;
    // Blank lines before a request line are tolerated, as clients may send one after a previous body.
    while (at < buffer.size() && at < maxHeadBytes && (buffer[at] == '\r' || buffer[at] == '\n')) ++at;

    std::string_view requestLine;
    if (!NextLine(buffer, at, requestLine)) {
        if (buffer.size() > maxHeadBytes) return Invalid(414);
        return {};
    }
    if (at > maxHeadBytes) return Invalid(414);

    const std::size_t firstSpace = requestLine.find(' ');
    const std::size_t secondSpace =
        firstSpace == std::string_view::npos ? std::string_view::npos : requestLine.find(' ', firstSpace + 1);
    if (secondSpace == std::string_view::npos) return Invalid(400);
    const std::string_view method = requestLine.substr(0, firstSpace);
    const std::string_view target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    const std::string_view version = requestLine.substr(secondSpace + 1);
    if (!IsToken(method) || target.empty()) return Invalid(400);

    int minor = 0;
    if (version == "HTTP/1.1") {
        minor = 1;
    } else if (version == "HTTP/1.0") {
        minor = 0;
    } else if (version.size() == 8 && version.starts_with("HTTP/") && version[6] == '.' &&
               version[5] >= '0' && version[5] <= '9' && version[7] >= '0' && version[7] <= '9') {
        return Invalid(505);
    } else {
        return Invalid(400);
    }

    HttpRequestHead head;
    if (!ToPath(target, head.target)) return Invalid(400);
    head.method = method;

    bool close = false, keepAlive = false, hasHost = false;
    int fields = 0;
    while (true) {
        std::string_view line;
        if (!NextLine(buffer, at, line)) {
            if (buffer.size() > maxHeadBytes) return Invalid(431);
            return {};
        }
        if (at > maxHeadBytes) return Invalid(431);
        if (line.empty()) break;
        if (++fields > kMaxHeaderFields) return Invalid(431);
        const std::size_t colon = line.find(':');
        // No space is allowed between a field name and its colon, and obsolete line folding is refused.
        if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) return Invalid(400);
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = Trim(line.substr(colon + 1));
        if (EqualsIgnoringCase(name, "host")) {
            if (hasHost) return Invalid(400);
            hasHost = true;
        } else if (EqualsIgnoringCase(name, "connection")) {
            ReadConnectionOptions(value, close, keepAlive);
        } else if (EqualsIgnoringCase(name, "content-length")) {
            if (value.empty() ||
                !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return Invalid(400);
            if (value.find_first_not_of('0') != std::string_view::npos) head.hasBody = true;
        } else if (EqualsIgnoringCase(name, "transfer-encoding")) {
            head.hasBody = true;
        } else if (EqualsIgnoringCase(name, "accept-encoding")) {
            head.acceptsGzip = AcceptsGzip(value);
        } else if (EqualsIgnoringCase(name, "x-forwarded-for")) {
            const std::size_t comma = value.rfind(',');
            head.forwardedFor = Trim(comma == std::string_view::npos ? value : value.substr(comma + 1));
        }
    }
    if (minor == 1 && !hasHost) return Invalid(400);

    head.state = HttpRequestHead::State::Complete;
    head.length = at;
    head.keepAlive = minor == 1 ? !close : keepAlive && !close;
    return head;
}

}  // namespace leaderboard
