#pragma once

#include <string_view>

namespace engine {

// The one door for lines meant for the player or the operator, on stderr. Each starts with the prefix
// the application sets at start-up ("<prefix>: "), so the engine never names the game. Nothing goes
// through the heap: the lines are rare, but one may come from the frame path.
class Log {
public:
    Log() = delete;

    // Kept up to 63 characters; empty (the default) leaves the lines bare. Set before other threads log.
    static void SetPrefix(std::string_view prefix);
    static const char* Prefix() { return prefix_; }
    // One message, printf-style, after the prefix; the newline is added.
    [[gnu::format(printf, 1, 2)]] static void Say(const char* format, ...);
    // The text alone, with the newline added: traces that carry their own name.
    [[gnu::format(printf, 1, 2)]] static void Trace(const char* format, ...);

private:
    // A plain array, so a line written while statics are destroyed at exit still has its prefix.
    static inline char prefix_[64] = {};
};

}  // namespace engine
