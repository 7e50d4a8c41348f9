#pragma once

#include <cstdint>
#include <string>

namespace engine {

// How a finished HTTP request ended, as far as the game can see.
struct HttpAnswer {
    uint32_t request = 0;  // its number among the session's sends, from 1
    uint8_t result = 0;    // HttpRequest::Result
    int32_t code = 0;
    bool atSend = false;  // it ended inside Send, before any frame moved it
    std::string body;
    std::string error;
};

}  // namespace engine
