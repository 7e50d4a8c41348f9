#include "src/content/SpritesAhead.h"

#include "engine/ui/SpriteFactory.h"
#include "src/content/HudSprites.h"

namespace Tindrel {

void SpritesAhead::Paint() {
    using engine::SpriteFactory;
    for (int icon = 0; icon < static_cast<int>(engine::Icon::Count); ++icon)
        SpriteFactory::GetIcon(static_cast<engine::Icon>(icon));
    SpriteFactory::Circle();
    SpriteFactory::SoftCircle();
    for (const auto direction : {engine::ArrowDirection::Right, engine::ArrowDirection::Up,
                                 engine::ArrowDirection::Left, engine::ArrowDirection::Down})
        SpriteFactory::Arrow(direction);
    HudSprites::HealthBar();
    HudSprites::Damage();
    HudSprites::Range();
    HudSprites::Accuracy();
    HudSprites::FireRate();
    HudSprites::Magnet();
}

}  // namespace Tindrel
