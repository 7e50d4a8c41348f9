#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/ui/SpriteCover.h"
#include "engine/ui/SpriteFactory.h"

using engine::Rect;
using engine::SpriteFactory;
using engine::Vector2;

namespace {

float Area(const std::vector<Rect>& cover) {
    float area = 0;
    for (const Rect& r : cover) area += r.width() * r.height();
    return area;
}

bool Inside(const std::vector<Rect>& cover, Vector2 p) {
    for (const Rect& r : cover)
        if (p.x >= r.min.x && p.x <= r.max.x && p.y >= r.min.y && p.y <= r.max.y) return true;
    return false;
}

}  // namespace

// Every texel that shows, and the texels a filtered read there blends in, lies inside the cover; the
// hollow of a ring is left out, and a picture with little to leave out (a disc's corners, a square)
// gets no cover: one quad.
TEST(SpriteCover, HoldsEveryTexelThatShowsAndLeavesTheClearPartsOut) {
    struct Case {
        const char* name;
        std::shared_ptr<const engine::Sprite> sprite;
        float maxArea;  // 0: no cover expected
    };
    const Case cases[] = {{"thin ring", SpriteFactory::Ring(0.05f), 0.5f},
                          {"thick ring", SpriteFactory::Ring(0.2f), 0.75f},
                          {"disc", SpriteFactory::Circle(), 0},
                          {"arrow", SpriteFactory::Arrow(engine::ArrowDirection::Right), 0.75f},
                          {"square", SpriteFactory::White(), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Rect>& cover = c.sprite->cover();
        if (c.maxArea == 0) {
            EXPECT_TRUE(cover.empty());
            continue;
        }
        ASSERT_FALSE(cover.empty());
        EXPECT_LE(Area(cover), c.maxArea);
        EXPECT_EQ(cover, engine::SpriteCover::Of(*c.sprite->texture(), c.sprite->uv()));
        const engine::Texture& t = *c.sprite->texture();
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                if (t.GetPixel(x, y).a == 0) continue;
                // Texture rows run from the top; the cover's y from the bottom. A filtered read
                // reaches this texel from anywhere within one texel of its centre.
                for (float dx : {-1.f, 0.f, 1.f})
                    for (float dy : {-1.f, 0.f, 1.f}) {
                        const Vector2 p((float(x) + 0.5f + dx) / float(t.width()),
                                        1.f - (float(y) + 0.5f + dy) / float(t.height()));
                        if (p.x < 0 || p.y < 0 || p.x > 1 || p.y > 1) continue;
                        ASSERT_TRUE(Inside(cover, p)) << "texel " << x << ", " << y << " reached from " << dx
                                                      << ", " << dy << " is not covered";
                    }
            }
    }
}
