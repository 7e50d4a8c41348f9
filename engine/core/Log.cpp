#include "engine/core/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Under the stream's lock, so a line from another thread never lands inside this one.
void Write(const char* prefix, const char* format, va_list args) {
    flockfile(stderr);
    if (*prefix) {
        std::fputs(prefix, stderr);
        std::fputs(": ", stderr);
    }
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    funlockfile(stderr);
}

}  // namespace

void Log::SetPrefix(std::string_view prefix) {
    const size_t size = std::min(prefix.size(), sizeof(prefix_) - 1);
    std::memcpy(prefix_, prefix.data(), size);
    prefix_[size] = '\0';
}

void Log::Say(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Write(prefix_, format, args);
    va_end(args);
}

void Log::Trace(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Write("", format, args);
    va_end(args);
}

}  // namespace engine
