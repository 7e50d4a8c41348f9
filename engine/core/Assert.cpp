#include "engine/core/Assert.h"

#include <atomic>
#include <cstdlib>

#include "engine/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_SANITIZED 1
#endif
#endif

namespace engine {

namespace {

#if !defined(NDEBUG) || defined(ENGINE_SANITIZED)
constexpr bool kLoudByDefault = true;
#else
constexpr bool kLoudByDefault = false;
#endif

std::atomic<bool> loud{kLoudByDefault};

}  // namespace

void Assert::SetLoud(bool value) { loud.store(value, std::memory_order_relaxed); }

bool Assert::Loud() { return loud.load(std::memory_order_relaxed); }

bool Assert::Failed(const char* file, int line, const char* condition, const char* expected) {
    if (!Loud()) return false;
    Log::Say("%s:%d: wiring bug: expected %s (%s is false)", file, line, expected, condition);
    std::abort();
}

}  // namespace engine
