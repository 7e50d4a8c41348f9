#include "engine/net/CurlLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::CurlLibrary;

// libcurl is opened when the first request goes out: one that is missing, or is not libcurl, turns
// the online features off with a line saying why, and the real one answers with every function.
TEST(CurlLibraryTest, OpensOnlyALibcurlAndSaysWhyNot) {
    const struct {
        const char* file;
        bool opens;
        const char* said;
    } cases[] = {
        {"libtindrel-no-such-curl.so.4", false, "cannot load libtindrel-no-such-curl.so.4"},
        {"libm.so.6", false, "libm.so.6 has no curl_global_init"},
        {"libcurl.so.4", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        testing::internal::CaptureStderr();
        const CurlLibrary::Api* api = CurlLibrary::Load(c.file);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(api != nullptr, c.opens);
        if (!c.opens) {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            EXPECT_NE(said.find("leaderboard are unavailable"), std::string::npos) << said;
            continue;
        }
        EXPECT_EQ(said, "");
        ASSERT_NE(api, nullptr);
        CURL* easy = api->easy_init();
        ASSERT_NE(easy, nullptr);
        EXPECT_EQ(api->easy_setopt(easy, CURLOPT_URL, "http://127.0.0.1:9/"), CURLE_OK);
        EXPECT_STREQ(api->easy_strerror(CURLE_OK), "No error");
        api->easy_cleanup(easy);
    }
}

}  // namespace
