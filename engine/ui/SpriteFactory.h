#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class Icon {
    Play,
    Pause,
    Close,
    Check,
    Star,
    Gear,
    Trophy,
    Gift,
    Home,
    Share,
    Sound,
    SoundOff,
    Music,
    MusicOff,
    Lock,
    Coin,
    Heart,
    Leaderboard,
    Plus,
    Shield,
    Tank,
    Count
};

enum class ArrowDirection { Right, Up, Left, Down };

// The UI's sprites, drawn in code as white shapes with antialiased edges (tint them with an image's
// colour). Each is made once and shared.
class SpriteFactory {
public:
    // Canvas units per sprite pixel is 1/2 for the sliced shapes: corners stay crisp up to 2x screens.
    static constexpr float kSlicedPixelsPerUnit = 2.f;
    static constexpr int kIconPixels = 128;

    // A plain white square.
    static std::shared_ptr<const Sprite> White();
    // A sliced rectangle with round corners of the given radius (canvas units).
    static std::shared_ptr<const Sprite> RoundedRect(float radius);
    // The outline of RoundedRect, thickness in canvas units.
    static std::shared_ptr<const Sprite> RoundedFrame(float radius, float thickness);
    static std::shared_ptr<const Sprite> Circle();
    // A ring whose thickness is a fraction of its radius.
    static std::shared_ptr<const Sprite> Ring(float thickness);
    // A disc that fades from opaque in the middle to clear at the edge (glows, shadows).
    static std::shared_ptr<const Sprite> SoftCircle();
    static std::shared_ptr<const Sprite> Arrow(ArrowDirection direction);
    static std::shared_ptr<const Sprite> GetIcon(Icon icon);
    // A top-to-bottom colour ramp (backgrounds).
    static std::shared_ptr<const Sprite> VerticalGradient(Color top, Color bottom);

    // Alpha of a sprite's pixel at normalised coordinates (0,0 bottom left), for tests and tools.
    static float AlphaAt(const Sprite& sprite, Vector2 normalized);
};

}  // namespace engine
