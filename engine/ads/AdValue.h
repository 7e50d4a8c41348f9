#pragma once

#include <cstdint>
#include <string>

namespace engine::ads {

// The revenue the network reports for a shown advertisement.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode = "USD";
};

}  // namespace engine::ads
