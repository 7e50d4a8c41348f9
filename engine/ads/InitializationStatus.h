#pragma once

namespace engine::ads {

// What initialisation reports when it completes.
struct InitializationStatus {
    bool ready = true;
};

}  // namespace engine::ads
