#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/ui/SpriteFactory.h"

using engine::SpriteFactory;
using engine::Vector2;

namespace {

float Coverage(const engine::Sprite& s) {
    const engine::Texture& t = *s.texture();
    double sum = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) sum += t.GetPixel(x, y).a;
    return float(sum / (double(t.width()) * t.height()));
}

}  // namespace

TEST(SpriteFactory, ShapesHaveTheirHolesAndCorners) {
    const auto rounded = SpriteFactory::RoundedRect(24);
    EXPECT_EQ(SpriteFactory::RoundedRect(24), rounded);                         // made once
    EXPECT_LT(SpriteFactory::AlphaAt(*rounded, Vector2(0.01f, 0.01f)), 0.05f);  // the corner is cut
    EXPECT_GT(SpriteFactory::AlphaAt(*rounded, Vector2(0.5f, 0.02f)), 0.95f);   // the edge is not
    EXPECT_GT(SpriteFactory::AlphaAt(*rounded, Vector2(0.5f)), 0.99f);

    const auto frame = SpriteFactory::RoundedFrame(24, 3);
    EXPECT_LT(SpriteFactory::AlphaAt(*frame, Vector2(0.5f)), 0.01f);
    EXPECT_GT(SpriteFactory::AlphaAt(*frame, Vector2(0.5f, 0.02f)), 0.5f);

    const auto ring = SpriteFactory::Ring(0.2f);
    EXPECT_LT(SpriteFactory::AlphaAt(*ring, Vector2(0.5f)), 0.01f);
    EXPECT_GT(SpriteFactory::AlphaAt(*ring, Vector2(0.5f, 0.05f)), 0.9f);
    EXPECT_GT(SpriteFactory::AlphaAt(*SpriteFactory::Circle(), Vector2(0.5f)), 0.99f);
    EXPECT_LT(SpriteFactory::AlphaAt(*SpriteFactory::Circle(), Vector2(0.02f, 0.02f)), 0.01f);

    // Just right of the middle and well above the shaft lies the right arrow's head, not the left one's.
    const Vector2 headBase(0.55f, 0.725f);
    EXPECT_GT(SpriteFactory::AlphaAt(*SpriteFactory::Arrow(engine::ArrowDirection::Right), headBase), 0.5f);
    EXPECT_LT(SpriteFactory::AlphaAt(*SpriteFactory::Arrow(engine::ArrowDirection::Left), headBase), 0.5f);
}

TEST(SpriteFactory, EveryIconIsASolidShapeInsideItsSquare) {
    for (int i = 0; i < static_cast<int>(engine::Icon::Count); ++i) {
        const auto icon = SpriteFactory::GetIcon(static_cast<engine::Icon>(i));
        const float c = Coverage(*icon);
        EXPECT_GT(c, 0.08f) << "icon " << i;
        EXPECT_LT(c, 0.8f) << "icon " << i;
        // Nothing touches the border, so icons never show hard edges when scaled.
        EXPECT_LT(SpriteFactory::AlphaAt(*icon, Vector2(0.0f, 0.0f)), 0.01f) << "icon " << i;
        EXPECT_LT(SpriteFactory::AlphaAt(*icon, Vector2(0.99f, 0.99f)), 0.01f) << "icon " << i;
    }
}
