#pragma once

namespace engine {

// Checks for wiring bugs: what the code's own set-up guarantees, such as a template for every kind a
// pool is asked for, or the components a template's kind needs. Bad input (a file, an answer from the
// network, a stored value) is not a wiring bug: it keeps its message and its fallback.
// A failed check is loud (a line with the place and what was expected, then abort) in Debug and
// sanitizer builds and wherever SetLoud(true) was called, as every test executable does; release play
// stays silent and goes on with the fallback written after the check.
class Assert {
public:
    Assert() = delete;

    static void SetLoud(bool loud);
    static bool Loud();
    // False when quiet; when loud it does not return.
    [[gnu::cold]] static bool Failed(const char* file, int line, const char* condition, const char* expected);
};

}  // namespace engine

// The condition's value, so the release fallback follows on the same line:
//     if (!ENGINE_ASSERT(found != end, "a template for every pooled kind")) return nullptr;
#define ENGINE_ASSERT(condition, expected) \
    (static_cast<bool>(condition) || ::engine::Assert::Failed(__FILE__, __LINE__, #condition, expected))
