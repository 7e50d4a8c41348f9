#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "src/content/TrackTemplates.h"
#include "src/content/TrackTheme.h"
#include "src/model/EnumText.h"
#include "src/world/BoosterController.h"
#include "src/world/FinishPlatformController.h"
#include "src/world/ItemController.h"
#include "src/world/ObstacleController.h"
#include "src/world/PlatformController.h"
#include "src/world/WallController.h"

namespace Tindrel {
namespace {

// How far a prop's mesh reaches from its origin in the ground plane, however it is turned.
template <class T>
float Reach(const T& prototype) {
    float reach = 0.f;
    const auto* filter = prototype.sceneObject().template GetComponent<engine::MeshFilter>();
    for (const engine::Vector3& v : filter->mesh()->vertices()) reach = std::max(reach, std::hypot(v.x, v.z));
    return reach;
}

template <class T>
float HalfThickness(const T& prototype) {
    const auto* filter = prototype.sceneObject().template GetComponent<engine::MeshFilter>();
    float half = 0.f;
    for (const engine::Vector3& v : filter->mesh()->vertices()) half = std::max(half, std::abs(v.x));
    return half;
}

TEST(TrackContentTest, EveryThemeHasItsPlatformObstaclesAndWallsAndEverySlotLiesBetweenTheWalls) {
    std::set<std::string> ids;
    for (std::string_view name : kPlatformTypeNames) {
        const PlatformType theme = *FromString<PlatformType>(name);
        const PoolManager::Authored pools = TrackTemplates::Pools(theme);
        ASSERT_EQ(pools.platformTemplateConfigurations.size(), kPlatformTypeNames.size());
        const PlatformTemplateConfiguration* own = nullptr;
        for (const auto& c : pools.platformTemplateConfigurations)
            if (c.PlatformType() == theme) own = &c;
        ASSERT_NE(own, nullptr) << name;

        const PlatformController* platform = own->PlatformControllerTemplate().prototype();
        EXPECT_EQ(platform->PlatformType(), theme);
        const engine::Vector3 size = platform->MeshRenderer()->bounds().size();
        EXPECT_FLOAT_EQ(size.x, 28.f) << name;
        EXPECT_FLOAT_EQ(size.z, 10.f) << name;
        const float wallFace = size.x * 0.5f;

        ASSERT_GE(own->ObstacleControllerTemplates().size(), 2u) << name;
        for (const auto& t : own->ObstacleControllerTemplates()) {
            const ObstacleController* o = t.prototype();
            EXPECT_TRUE(ids.insert(o->ObstacleID()).second) << o->ObstacleID();
            EXPECT_NE(o->MeshCollider(), nullptr);
            ASSERT_NE(o->Rigidbody3D(), nullptr);
            EXPECT_TRUE(o->Rigidbody3D()->isKinematic());
            // An obstacle on the outermost slot column, however it turns, stays clear of a wall.
            float wallReach = 0.f;
            for (const auto* walls :
                 {&pools.leftWallControllerTemplates, &pools.rightWallControllerTemplates})
                for (const auto& w : *walls) wallReach = std::max(wallReach, HalfThickness(*w.prototype()));
            EXPECT_LT(12.f + Reach(*o), wallFace - wallReach) << o->ObstacleID();
        }
        for (const auto* walls : {&pools.leftWallControllerTemplates, &pools.rightWallControllerTemplates}) {
            ASSERT_GE(walls->size(), 2u) << name;
            std::set<std::string> names;
            for (const auto& w : *walls) names.insert(w.prototype()->WallName());
            EXPECT_EQ(names.size(), walls->size()) << name;
            EXPECT_EQ(names.begin()->rfind(TrackTheme::Word(theme), 0), 0u) << *names.begin();
        }
        // One collectible per item type and one booster per booster type, in the order of the values.
        ASSERT_EQ(pools.itemControllerTemplates.size(), kItemTypeNames.size());
        for (size_t i = 0; i < kItemTypeNames.size(); ++i)
            EXPECT_EQ(ToString(pools.itemControllerTemplates[i].prototype()->ItemType()), kItemTypeNames[i]);
        ASSERT_EQ(pools.boosterControllerTemplates.size(), kBoosterTypeNames.size());
        for (size_t i = 0; i < kBoosterTypeNames.size(); ++i)
            EXPECT_EQ(ToString(pools.boosterControllerTemplates[i].prototype()->BoosterType()),
                      kBoosterTypeNames[i]);
    }
}

TEST(TrackContentTest, TheFinishHasOnePartPerThemeNamedAsTheThemeAndConfetti) {
    const FinishPlatformController* finish = TrackTemplates::Finish().prototype();
    std::set<std::string> parts;
    for (const engine::Transform* t : finish->PlatformsTrans()) parts.insert(t->sceneObject().name());
    EXPECT_EQ(parts, std::set<std::string>(kPlatformTypeNames.begin(), kPlatformTypeNames.end()));
    ASSERT_FALSE(finish->ConfettiEffects().empty());
    for (const engine::ParticleSystem* confetti : finish->ConfettiEffects()) {
        EXPECT_FALSE(confetti->settings().playOnAwake);
        EXPECT_FALSE(confetti->settings().looping);
    }
}

}  // namespace
}  // namespace Tindrel
