#include "src/content/Tunables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Resources.h"
#include "engine/prefs/TempFolder.h"

namespace Tindrel {
namespace {

std::string ShippedText() {
    std::ifstream in(std::string(TINDREL_SOURCE_ASSETS) + "/Tunables.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TunablesTest, ShippedFileLoadsWithEveryLookABurstTheGameFiresAndEveryEffectLayerShaped) {
    const auto tunables = Tunables::Load();
    ASSERT_TRUE(tunables);
    for (const ParticleLook* look :
         {&tunables->tankMuzzleFlash, &tunables->towerMuzzleFlash, &tunables->enemyMuzzleFlash,
          &tunables->finishConfetti, &tunables->showroomConfetti}) {
        const engine::ParticleSystem::Settings& s = look->settings();
        // A looping or self-starting look would play before its shot or fill the scene.
        EXPECT_FALSE(s.looping);
        EXPECT_FALSE(s.playOnAwake);
        EXPECT_EQ(s.rateOverTime, 0.f);
        ASSERT_FALSE(s.bursts.empty());
        for (const auto& burst : s.bursts) EXPECT_LE(burst.count, s.maxParticles);
    }
    for (const auto* effect : {&tunables->collectCoinItemEffect, &tunables->bulletExplodeEffect,
                               &tunables->playerExplodeEffect, &tunables->obstacleForceEffect})
        for (const EffectLayer& layer : *effect) EXPECT_TRUE(layer.material) << layer.name;
    // Read exactly as tuned: decimals in the file are the floats the game was balanced with.
    EXPECT_EQ(tunables->enemyMuzzleFlash.settings().colorAtEnd, engine::Color(0.9f, 0.15f, 0.1f, 0.f));
    EXPECT_EQ(tunables->finishConfetti.settings().bursts[1].time, 0.4f);
    const EffectLayer& smoke = tunables->bulletExplodeEffect.front();
    EXPECT_EQ(smoke.from, engine::Color::Hex(0x7D828C, 0.5f));
    EXPECT_EQ(smoke.to, engine::Color::Hex(0x7D828C, 0.f));
}

TEST(TunablesTest, BadValueIsRefusedNamingTheFileAndTheField) {
    struct Case {
        const char* pointer;  // into the shipped record
        nlohmann::json value;
        const char* field;
    };
    const std::vector<Case> cases = {
        {"/towerMuzzleFlash/coneAngle", 200, "towerMuzzleFlash.coneAngle"},
        {"/tankMuzzleFlash/maxParticles", 0, "tankMuzzleFlash.maxParticles"},
        {"/showroomConfetti/startLifetime", "long", "showroomConfetti.startLifetime"},
        {"/enemyMuzzleFlash/colorAtEnd", {0.9, 0.15, 0.1}, "enemyMuzzleFlash.colorAtEnd"},
        {"/finishConfetti/colorAtEnd/1", 1.5, "finishConfetti.colorAtEnd[1]"},
        {"/finishConfetti/bursts/1/count", 400, "finishConfetti.bursts[1].count"},
        {"/showroomConfetti/bursts/0/time", -1, "showroomConfetti.bursts[0].time"},
        {"/tankMuzzleFlash/startSped", 6, "tankMuzzleFlash.startSped"},
        {"/enemyExplodeEffect/2/shape", "Square", "enemyExplodeEffect[2].shape"},
        {"/bulletExplodeEffect/0/from", "#7D828", "bulletExplodeEffect[0].from"},
        {"/bulletExplodeEffect/0/fromAlpha", 1.2, "bulletExplodeEffect[0].fromAlpha"},
        {"/obstacleForceEffect/1/count", 0, "obstacleForceEffect[1].count"},
        {"/playerExplodeEffect", nlohmann::json::array(), "playerExplodeEffect"},
        {"/boosterEffect/name", "", "boosterEffect.name"},
        {"/enemyLooks/3/enemyType", "Enemy_4", "enemyLooks[3].enemyType"},
        {"/enemyLooks/0/body", "Panzer", "enemyLooks[0].body"},
        {"/enemyLooks/9/tint", "#3A322", "enemyLooks[9].tint"},
        {"/enemyLooks/2/accent", "white", "enemyLooks[2].accent"},
        {"/enemyLooks/10",
         {{"enemyType", "Enemy_0"},
          {"body", "Scout"},
          {"head", "Scout"},
          {"tint", "#FFFFFF"},
          {"accent", "#FFFFFF"}},
         "enemyLooks"},
    };
    const nlohmann::json shipped = nlohmann::json::parse(ShippedText());
    for (const Case& c : cases) {
        nlohmann::json record = shipped;
        record[nlohmann::json::json_pointer(c.pointer)] = c.value;
        try {
            engine::RecordReader::Parse<Tunables>(record.dump(), "Tunables.json");
            ADD_FAILURE() << "accepted " << c.pointer << " = " << c.value;
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.file(), "Tunables.json");
            EXPECT_EQ(error.field(), c.field) << error.what();
            EXPECT_EQ(std::string(error.what()).rfind(std::string("Tunables.json: ") + c.field + ": ", 0), 0u)
                << error.what();
        }
    }

    nlohmann::json missing = shipped;
    missing.erase("enemyMuzzleFlash");
    try {
        engine::RecordReader::Parse<Tunables>(missing.dump(), "Tunables.json");
        ADD_FAILURE() << "accepted a record without enemyMuzzleFlash";
    } catch (const engine::ContentError& error) {
        EXPECT_EQ(error.field(), "enemyMuzzleFlash") << error.what();
    }
}

TEST(TunablesTest, MissingFileIsAContentErrorNamingIt) {
    TempFolder empty;
    engine::Resources::SetAssetRoot(empty.path());
    try {
        Tunables::Load();
        ADD_FAILURE() << "loaded tunables from an empty folder";
    } catch (const engine::ContentError& error) {
        EXPECT_EQ(error.file(), "Tunables.json");
    }
    engine::Resources::SetAssetRoot("");
}

}  // namespace
}  // namespace Tindrel
