#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "src/world/FinishPlatformController.h"
#include "src/world/TrackFixture.h"

namespace Tindrel {
namespace {

class FinishPlatformControllerTest : public TrackFixture {};

TEST_F(FinishPlatformControllerTest, ShowsOnlyThePartNamedAsTheThemeAndFiresEveryConfetti) {
    engine::SceneObject* root = scene().CreateObject("Finish");
    FinishPlatformController::Authored a;
    for (const char* name : {"SNOWY", "FOREST", "BOGUS"})
        a.platformsTrans.push_back(&root->CreateChild(name)->transform());
    for (int i = 0; i < 2; ++i) {
        engine::ParticleSystem::Settings s;
        s.playOnAwake = false;
        a.confettiEffects.push_back(root->CreateChild("Confetti")->AddComponent<engine::ParticleSystem>(s));
    }
    auto* finish = root->AddComponent<FinishPlatformController>(a);
    Step();

    finish->OnSetup(PlatformType::SNOWY);
    EXPECT_TRUE(root->FindChild("SNOWY")->activeSelf());
    EXPECT_FALSE(root->FindChild("FOREST")->activeSelf());
    EXPECT_FALSE(root->FindChild("BOGUS")->activeSelf());
    finish->OnSetup(PlatformType::FOREST);
    EXPECT_FALSE(root->FindChild("SNOWY")->activeSelf());
    EXPECT_TRUE(root->FindChild("FOREST")->activeSelf());

    for (const engine::ParticleSystem* p : finish->ConfettiEffects()) EXPECT_FALSE(p->isPlaying());
    finish->PlayConfettiEffects();
    for (const engine::ParticleSystem* p : finish->ConfettiEffects()) EXPECT_TRUE(p->isPlaying());
}

}  // namespace
}  // namespace Tindrel
