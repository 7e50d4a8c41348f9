#include "server/core/AccessCodes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace leaderboard {

namespace {

void ReadRandom(unsigned char* bytes, size_t count) {
    const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error(std::string("cannot open /dev/urandom: ") + std::strerror(errno));
    size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(fd, bytes + done, count - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ::close(fd);
            throw std::runtime_error("cannot read /dev/urandom");
        }
        done += static_cast<size_t>(got);
    }
    ::close(fd);
}

bool IsCodeChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
}

}  // namespace

bool AccessCodes::Matches(std::string_view expected, std::string_view given) {
    unsigned difference = expected.size() == given.size() ? 0u : 1u;
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto want = static_cast<unsigned char>(expected[i]);
        const auto have = static_cast<unsigned char>(i < given.size() ? given[i] : 0);
        difference |= static_cast<unsigned>(want ^ have);
    }
    return difference == 0;
}

std::string AccessCodes::GeneratePrivate() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr unsigned kSize = sizeof kAlphabet - 1;  // 62
    // Bytes of 248 and above are thrown away so every character is equally likely (248 = 4 * 62).
    constexpr unsigned kLimit = 256 - 256 % kSize;
    std::string code;
    unsigned char bytes[64];
    while (code.size() < 44) {
        ReadRandom(bytes, sizeof bytes);
        for (const unsigned char byte : bytes) {
            if (byte >= kLimit || code.size() == 44) continue;
            code += kAlphabet[byte % kSize];
        }
    }
    return code;
}

std::string AccessCodes::GeneratePublic() {
    static constexpr char kHex[] = "0123456789abcdef";
    unsigned char bytes[12];
    ReadRandom(bytes, sizeof bytes);
    std::string code;
    for (const unsigned char byte : bytes) {
        code += kHex[byte >> 4];
        code += kHex[byte & 0xF];
    }
    return code;
}

bool AccessCodes::IsWellFormed(std::string_view code) {
    if (code.size() < 8 || code.size() > 128) return false;
    for (const char c : code)
        if (!IsCodeChar(c)) return false;
    return true;
}

}  // namespace leaderboard
