#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UiMesh.h"

using engine::Vector2;

namespace {

engine::Rect Bounds(const engine::UiMesh& mesh) {
    engine::Rect r(Vector2(1e9f), Vector2(-1e9f));
    for (const engine::UiVertex& v : mesh.vertices()) {
        r.min = glm::min(r.min, v.position);
        r.max = glm::max(r.max, v.position);
    }
    return r;
}

// Area covered by the triangles (they never overlap within one image).
float Area(const engine::UiMesh& mesh) {
    float area = 0;
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vector2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace

TEST(ImageFill, AmountIsKeptInZeroToOne) {
    engine::Image image;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float cases[][2] = {{0.5f, 0.5f}, {1.5f, 1.f}, {-0.2f, 0.f}, {nan, 0.f}, {1.f, 1.f}, {0.f, 0.f}};
    for (const auto& c : cases) {
        image.SetFillAmount(c[0]);
        EXPECT_EQ(image.fillAmount(), c[1]) << c[0];
    }
}

class ImageGeometry : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = &MakeCanvas();
        image_ = engine::UiFactory::CreateImage(*canvas_, "Image", engine::Color::White());
        engine::UiFactory::RectOf(*image_)->Place(Vector2(0), Vector2(100, 100), Vector2(400, 200),
                                                  Vector2(0));
    }
    const engine::UiMesh& Build() {
        engine::CanvasBatcher::Build(*canvas_->GetComponent<engine::Canvas>(), mesh_);
        return mesh_;
    }
    engine::SceneObject* canvas_ = nullptr;
    engine::Image* image_ = nullptr;
    engine::UiMesh mesh_;
};

TEST_F(ImageGeometry, FillsCutTheRectFromTheirOrigin) {
    struct Case {
        engine::FillMethod method;
        engine::FillOrigin origin;
        float amount;
        bool clockwise;
        engine::Rect expectedBounds;
        float expectedArea;
    } cases[] = {
        {engine::FillMethod::Horizontal,
         engine::FillOrigin::Left,
         0.25f,
         true,
         {{100, 100}, {200, 300}},
         100 * 200},
        {engine::FillMethod::Horizontal,
         engine::FillOrigin::Right,
         0.25f,
         true,
         {{400, 100}, {500, 300}},
         100 * 200},
        {engine::FillMethod::Vertical,
         engine::FillOrigin::Bottom,
         0.5f,
         true,
         {{100, 100}, {500, 200}},
         400 * 100},
        {engine::FillMethod::Vertical,
         engine::FillOrigin::Top,
         0.5f,
         true,
         {{100, 200}, {500, 300}},
         400 * 100},
        // Half a turn clockwise from the top covers the right half; a quarter from the top, the top right.
        {engine::FillMethod::Radial360,
         engine::FillOrigin::Top,
         0.5f,
         true,
         {{300, 100}, {500, 300}},
         200 * 200},
        {engine::FillMethod::Radial360,
         engine::FillOrigin::Top,
         0.25f,
         true,
         {{300, 200}, {500, 300}},
         200 * 100},
        {engine::FillMethod::Radial360,
         engine::FillOrigin::Top,
         1.f,
         true,
         {{100, 100}, {500, 300}},
         400 * 200},
        {engine::FillMethod::Radial360,
         engine::FillOrigin::Top,
         0.25f,
         false,
         {{100, 200}, {300, 300}},
         200 * 100},
        // From the left, three eighths of a turn (in angle, not area) reach the top edge right of the middle.
        {engine::FillMethod::Radial360,
         engine::FillOrigin::Left,
         0.375f,
         true,
         {{100, 200}, {400, 300}},
         25000},
    };
    for (const Case& c : cases) {
        image_->SetFillMethod(c.method);
        image_->SetFillOrigin(c.origin);
        image_->SetFillAmount(c.amount);
        image_->SetFillClockwise(c.clockwise);
        const engine::UiMesh& mesh = Build();
        const engine::Rect b = Bounds(mesh);
        SCOPED_TRACE(testing::Message()
                     << "method " << int(c.method) << " origin " << int(c.origin) << " amount " << c.amount);
        EXPECT_NEAR(b.min.x, c.expectedBounds.min.x, 1e-3f);
        EXPECT_NEAR(b.min.y, c.expectedBounds.min.y, 1e-3f);
        EXPECT_NEAR(b.max.x, c.expectedBounds.max.x, 1e-3f);
        EXPECT_NEAR(b.max.y, c.expectedBounds.max.y, 1e-3f);
        EXPECT_NEAR(Area(mesh), c.expectedArea, 1.f);
    }
    image_->SetFillAmount(0.f);
    EXPECT_TRUE(Build().indices().empty());
}

TEST_F(ImageGeometry, SlicedCornersKeepTheirSizeAndFillCutsThem) {
    image_->SetSprite(engine::SpriteFactory::RoundedRect(24.f));
    image_->SetType(engine::ImageType::Sliced);
    const engine::UiMesh& mesh = Build();
    ASSERT_EQ(mesh.vertices().size(), 9u * 4u);
    // The first cell is the bottom-left corner: as wide as the sprite's border in canvas units.
    const engine::Sprite& sprite = *image_->sprite();
    const float corner = sprite.border().x / sprite.pixelsPerUnit();
    EXPECT_GE(corner, 24.f);
    EXPECT_NEAR(mesh.vertices()[2].position.x - mesh.vertices()[0].position.x, corner, 1e-3f);

    // Filled to a tenth, only the left column survives, and part of the middle one.
    image_->SetFillMethod(engine::FillMethod::Horizontal);
    image_->SetFillAmount(0.1f);
    const engine::Rect b = Bounds(Build());
    EXPECT_NEAR(b.max.x, 140.f, 1e-3f);
    EXPECT_EQ(Build().vertices().size(), 6u * 4u);
}

TEST_F(ImageGeometry, CanvasGroupAlphaReachesTheDrawnColour) {
    // Groups on the canvas and on a parent multiply into the image's own alpha; a group at zero hides it.
    engine::RectTransform* holder = engine::UiFactory::CreateRect(*canvas_, "Holder");
    holder->Stretch();
    image_->sceneObject().SetParent(&holder->sceneObject(), false);
    image_->SetColor(engine::Color(1, 0.5f, 0.25f, 0.8f));
    auto* outer = canvas_->AddComponent<engine::CanvasGroup>();
    auto* inner = holder->sceneObject().AddComponent<engine::CanvasGroup>();
    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.4f);
    const engine::UiMesh& mesh = Build();
    ASSERT_FALSE(mesh.vertices().empty());
    for (const engine::UiVertex& v : mesh.vertices()) {
        EXPECT_FLOAT_EQ(v.color.a, 0.8f * 0.5f * 0.4f);
        EXPECT_FLOAT_EQ(v.color.g, 0.5f);
    }
    inner->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(Build().vertices()[0].color.a, 0.8f * 0.4f);
    inner->SetAlpha(0.f);
    EXPECT_TRUE(Build().vertices().empty());
}
