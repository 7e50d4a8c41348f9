#pragma once

#include <string>

namespace engine::ads {

// Why a load or a show failed.
struct AdError {
    enum class Code { NoFill, ShowFailed, NotReady, NotInitialized };

    Code code = Code::NoFill;
    std::string message;
};

}  // namespace engine::ads
