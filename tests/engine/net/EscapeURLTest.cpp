#include "engine/net/EscapeURL.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EscapeURLTest, EscapesLikeAWebForm) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"Big Tank", "Big+Tank"},
        {"A.B|C", "A.B%7cC"},
        {"Mia_Rose-1.(x)*~", "Mia_Rose-1.(x)*~"},
        {"&;:<>=?'/\\!#%+$,{}|^[]@\"`",
         "%26%3b%3a%3c%3e%3d%3f%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%40%22%60"},
        {std::string("a\tb\nc\x7f", 6), "a%09b%0ac%7f"},
        {"\xc3\xa9t\xc3\xa9", "%c3%a9t%c3%a9"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::EscapeURL(c.in), c.out) << c.in;
}

}  // namespace
