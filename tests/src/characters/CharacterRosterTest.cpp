#include "src/content/CharacterRoster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/RecordReader.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "src/content/CharacterIconPainter.h"
#include "src/content/CharacterTemplates.h"
#include "src/content/TankModelBuilder.h"

namespace Tindrel {
namespace {

TEST(CharacterRosterTest, FiveDistinctTanksThatAnyTankObjectCanWear) {
    const auto roster = CharacterRoster::Load();
    const auto templates = MakeCharacterTemplates(*roster);
    ASSERT_GE(templates.size(), 5u);
    ASSERT_EQ(templates.size(), roster->Characters().size());
    EXPECT_EQ(templates.front().prototype()->UnlockPrice(), 0);

    std::set<TankModel> models;
    std::vector<const engine::Mesh*> meshes;
    for (size_t i = 0; i < templates.size(); ++i) {
        const CharacterInforController* c = templates[i].prototype();
        const std::string& name = c->CharacterName();
        EXPECT_EQ(name, roster->Characters()[i].CharacterName());
        EXPECT_EQ(templates[i].name(), name);
        models.insert(roster->Characters()[i].Model());
        if (i > 0) {
            EXPECT_GT(c->UnlockPrice(), templates[i - 1].prototype()->UnlockPrice()) << name;
        }
        ASSERT_TRUE(c->HeadMesh() && c->BodyMesh() && c->Material()) << name;
        for (const engine::Mesh* mesh : {c->HeadMesh().get(), c->BodyMesh().get()}) {
            std::string error;
            EXPECT_TRUE(mesh->Validate(error)) << name << ": " << error;
            EXPECT_GT(mesh->triangleCount(), 20u) << name;
            meshes.push_back(mesh);
        }
        // The shared frame: the body stands on the ground and carries the head on its roof; the
        // barrel ends at the muzzle reach.
        const engine::Bounds body = c->BodyMesh()->bounds();
        EXPECT_NEAR(body.min().y, 0, 1e-4f) << name;
        EXPECT_GE(body.max().y, TankModelBuilder::kRoofHeight - 1e-4f) << name;
        EXPECT_NEAR(c->HeadMesh()->bounds().max().z, TankModelBuilder::kMuzzleReach, 1e-3f) << name;
    }
    EXPECT_EQ(models.size(), templates.size()) << "each design has a shape of its own";
    for (size_t i = 0; i < meshes.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(meshes[i]->vertices(), meshes[j]->vertices()) << i << " " << j;
}

TEST(CharacterRosterTest, EachDesignHasAnIconPaintedFromItsModel) {
    const auto templates = MakeCharacterTemplates(*CharacterRoster::Load());
    std::vector<std::vector<uint8_t>> icons;
    for (const auto& design : templates) {
        const CharacterInforController* c = design.prototype();
        ASSERT_TRUE(c->Icon() && c->Icon()->texture()) << c->CharacterName();
        const engine::Texture& texture = *c->Icon()->texture();
        ASSERT_EQ(texture.width(), CharacterIconPainter::kSize);
        ASSERT_EQ(texture.height(), CharacterIconPainter::kSize);
        int opaque = 0, edge = 0;
        const int n = texture.width();
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                if (texture.GetPixel(x, y).a < 0.99f) continue;
                ++opaque;
                if (x == 0 || y == 0 || x == n - 1 || y == n - 1) ++edge;
            }
        // The tank fills a good part of the icon and fits inside it.
        EXPECT_GT(opaque, n * n / 5) << c->CharacterName();
        EXPECT_LT(opaque, n * n * 4 / 5) << c->CharacterName();
        EXPECT_EQ(edge, 0) << c->CharacterName();
        icons.push_back(texture.pixels());
    }
    for (size_t i = 0; i < icons.size(); ++i)
        for (size_t j = 0; j < i; ++j) EXPECT_NE(icons[i], icons[j]) << i << " " << j;
}

TEST(CharacterRosterTest, AMistakeInTheRosterNamesItsField) {
    const std::string good = R"("model": "Scout", "bodyColor": "#5DBB4C", "accentColor": "#FFC93C",
                                "trackColor": "#34373F")";
    const auto entry = [&](const std::string& name, int price, const std::string& extra = "") {
        return R"({"characterName": ")" + name + R"(", "priceToUnlock": )" + std::to_string(price) + ", " +
               good + extra + "}";
    };
    struct Case {
        std::string text;
        std::string field;
    };
    const std::vector<Case> cases = {
        {R"({"characters": []})", "characters"},
        {R"({"characters": [)" + entry("Pip", 50) + "]}", "characters[0].priceToUnlock"},
        {R"({"characters": [)" + entry("Pip", 0) + ", " + entry("Pip", 10) + "]}",
         "characters[1].characterName"},
        {R"({"characters": [)" + entry("KORVEX_TOTAL_COINS", 0) + "]}", "characters[0].characterName"},
        {R"({"characters": [)" + entry("Pip", 0, R"(, "lockedColor": "black")") + "]}",
         "characters[0].lockedColor"},
        {R"({"characters": [)" + entry("Pip", 0, R"(, "lockedColor": "#12345G")") + "]}",
         "characters[0].lockedColor"},
    };
    for (const Case& c : cases) {
        try {
            engine::RecordReader::Parse<CharacterRoster>(c.text, "CharacterRoster.json");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.file(), "CharacterRoster.json");
            EXPECT_EQ(error.field(), c.field) << error.what();
        }
    }
    const auto roster = engine::RecordReader::Parse<CharacterRoster>(
        R"({"characters": [)" + entry("Pip", 0, R"(, "lockedColor": "#10203040")") + "]}",
        "CharacterRoster.json");
    EXPECT_EQ(roster.Characters()[0].LockedColor(),
              engine::Color(0x10 / 255.f, 0x20 / 255.f, 0x30 / 255.f, 0x40 / 255.f));
}

}  // namespace
}  // namespace Tindrel
