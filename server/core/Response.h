#pragma once

#include <memory>
#include <string>

#include "server/core/Route.h"

namespace leaderboard {

// A rendered answer kept for many requests, with its gzip form made once.
struct CachedBody {
    std::string body;
    std::string gzip;
};

// What the service answers to one request, before HTTP framing.
struct Response {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    // When set, the body comes from here instead (shared, never copied).
    std::shared_ptr<const CachedBody> cached;
    Route route = Route::Other;
    int retryAfterSeconds = 0;  // sent as Retry-After when above 0

    const std::string& Body() const { return cached ? cached->body : body; }
};

}  // namespace leaderboard
