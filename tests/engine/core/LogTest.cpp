#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Log;

// Sets the prefix for one test and puts the entry point's back.
class Prefix {
public:
    explicit Prefix(std::string_view prefix) : was_(Log::Prefix()) { Log::SetPrefix(prefix); }
    Prefix(const Prefix&) = delete;
    Prefix& operator=(const Prefix&) = delete;
    ~Prefix() { Log::SetPrefix(was_); }

private:
    std::string was_;
};

std::string Said(void (*say)()) {
    testing::internal::CaptureStderr();
    say();
    return testing::internal::GetCapturedStderr();
}

TEST(LogTest, TheTestsSeeTheGamesPrefix) {
    EXPECT_EQ(Said([] { Log::Say("settings database %s: saving works again", "/d/settings.db"); }),
              "tindrel: settings database /d/settings.db: saving works again\n");
}

TEST(LogTest, TheApplicationsPrefixStartsEachLineAndTracesGoBare) {
    const std::string longPrefix(80, 'p');
    const struct {
        std::string prefix;
        void (*say)();
        std::string expected;
    } cases[] = {
        {"tool", [] { Log::Say("%d of %s", 3, "four"); }, "tool: 3 of four\n"},
        {"", [] { Log::Say("no prefix set"); }, "no prefix set\n"},
        {"tool", [] { Log::Say("two lines:\n%s", "second"); }, "tool: two lines:\nsecond\n"},
        {"tool", [] { Log::Trace("settings: frame %d", 12); }, "settings: frame 12\n"},
        // Cut, not overrun.
        {longPrefix, [] { Log::Say("x"); }, std::string(63, 'p') + ": x\n"},
    };
    for (const auto& c : cases) {
        const Prefix prefix(c.prefix);
        EXPECT_EQ(Said(c.say), c.expected) << c.prefix;
    }
}

}  // namespace
