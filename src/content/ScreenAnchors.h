#pragma once

#include "engine/math/Vector.h"

namespace Tindrel {

// Anchor and pivot points of a rect, shared by every screen's template.
inline constexpr engine::Vector2 kCentre{0.5f};
inline constexpr engine::Vector2 kTop{0.5f, 1};
inline constexpr engine::Vector2 kBottom{0.5f, 0};
inline constexpr engine::Vector2 kLeft{0, 0.5f};
inline constexpr engine::Vector2 kRight{1, 0.5f};
inline constexpr engine::Vector2 kTopLeft{0, 1};
inline constexpr engine::Vector2 kTopRight{1, 1};

}  // namespace Tindrel
