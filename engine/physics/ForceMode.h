#pragma once

namespace engine {

// How Rigidbody::AddForce and its kin read their vector.
enum class ForceMode {
    Force,           // newtons, spread over the next fixed step; mass matters
    Acceleration,    // like Force, but mass does not matter
    Impulse,         // an instant change of momentum; mass matters
    VelocityChange,  // an instant change of velocity; mass does not matter
};

}  // namespace engine
