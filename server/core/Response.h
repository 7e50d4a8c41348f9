#pragma once

#include <string>

namespace leaderboard {

// What the service answers to one request, before HTTP framing.
struct Response {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
};

}  // namespace leaderboard
