#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Template.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "src/combat/CameraController.h"
#include "src/combat/JoystickController.h"
#include "src/combat/PlayerController.h"
#include "src/content/CameraRigTemplate.h"
#include "src/content/HudTemplate.h"
#include "src/content/TankTemplate.h"
#include "src/model/Layers.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/run/IngameManager.h"
#include "src/services/HubFixture.h"
#include "src/views/IngameViewController.h"
#include "src/views/ViewManager.h"

// A run without a track: the real hub and roster, a view manager with the real HUD, the tank and the camera
// rig from their templates, a run manager with no level records, and physics, input and UI events. The
// tutorial counts as seen, so the run starts by itself 0.15 s after the first frame. Obstacles, walls and the
// finish line are plain boxes on their layers.
class TankFixture : public HubFixture {
protected:
    static constexpr float kDt = 1.f / 60.f;
    static constexpr float kMoveSpeed = 5.f;
    static constexpr float kSteerSpeed = 3.f;

    void SetUp() override {
        HubFixture::SetUp();
        engine::Screen::SetSize(1920, 1080);
        engine::Input::Reset();
        world_ = std::make_unique<engine::PhysicsWorld>();
        engine_->AddSystem(world_.get());
        engine_->AddSystem(&input_);
        engine_->AddSystem(&events_);
        store_->SetInt(Tindrel::PlayerPrefsKeys::PPK_TUTORIAL, 1);
    }
    void TearDown() override {
        engine_->RemoveSystem(&events_);
        engine_->RemoveSystem(&input_);
        engine_->RemoveSystem(world_.get());
        world_.reset();
        engine::Input::Reset();
        HubFixture::TearDown();
    }

    // Everything but the run manager, which StartRun adds; the tank stands at the origin.
    void BuildScene() {
        SpawnHub();
        AddViewManager();
        tank_ = engine::Instantiate(TankTemplate());
        rig_ = engine::Instantiate(RigTemplate());
        rig_->transform().SetPosition(Tindrel::CameraRigTemplate::kOffsetFromTank);
        Tindrel::PlayerParams params;
        params.SetPlayerMovementSpeed(kMoveSpeed);
        params.SetPlayerSteeringSpeed(kSteerSpeed);
        tank_->SetupParams(params);
    }
    // The scene and its run manager, stepped until the run has started.
    void StartRun() {
        BuildScene();
        run_ = scene()
                   .CreateObject("IngameManager")
                   ->AddComponent<Tindrel::IngameManager>(Tindrel::IngameManager::Authored{});
        StepUntil([&] { return tank_->PlayerState() == Tindrel::PlayerState::Player_Living; });
    }

    template <class Pred>
    void StepUntil(Pred done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) Step(1, kDt);
        ASSERT_TRUE(done()) << "not reached in " << maxFrames << " frames";
    }

    Tindrel::IngameViewController* Hud() const {
        return Tindrel::ViewManager::Instance->IngameViewController();
    }
    Tindrel::JoystickController* HullStick() const { return Hud()->TankJoystick(); }
    Tindrel::JoystickController* TurretStick() const { return Hud()->TurretJoystick(); }

    // The screen point of a joystick's base at (x, y) times half its size from its pivot.
    static engine::Vector2 StickPoint(const Tindrel::JoystickController* stick, engine::Vector2 p) {
        const engine::RectTransform* base = stick->ContainerRect();
        return base->ComputePlacement().ToRoot(p * base->sizeDelta() * 0.5f);
    }
    static engine::Vector2 HalfStickSize(const Tindrel::JoystickController* stick) {
        return stick->ContainerRect()->sizeDelta() * 0.5f;
    }

    // A box collider on a layer, standing on the ground at (x, z).
    engine::SceneObject* Block(const std::string& name, int layer, float x, float z,
                               engine::Vector3 size = engine::Vector3(2.f)) {
        engine::SceneObject* o = scene().CreateObject(name);
        o->SetLayer(layer);
        o->AddComponent<engine::BoxCollider>(size, engine::Vector3(0.f, size.y * 0.5f, 0.f));
        o->transform().SetPosition(engine::Vector3(x, 0.f, z));
        return o;
    }

    static float HeadingDegrees(const engine::Transform& t) {
        const engine::Vector3 f = t.forward();
        return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
    }

    std::unique_ptr<engine::PhysicsWorld> world_;
    engine::InputSystem input_;
    engine::EventSystem events_;
    Tindrel::PlayerController* tank_ = nullptr;
    Tindrel::CameraController* rig_ = nullptr;
    Tindrel::IngameManager* run_ = nullptr;

private:
    static const engine::Template<Tindrel::PlayerController>& TankTemplate() {
        static const engine::Template<Tindrel::PlayerController> t = Tindrel::TankTemplate::Make();
        return t;
    }
    static const engine::Template<Tindrel::CameraController>& RigTemplate() {
        static const engine::Template<Tindrel::CameraController> t = Tindrel::CameraRigTemplate::Make();
        return t;
    }

    void AddViewManager() {
        Tindrel::ViewManager::Authored views;
        views.ingameViewControllerTemplate = Tindrel::HudTemplate();
        engine::SceneObject* root = scene().CreateObject("ViewManager");
        engine::UiFactory::AddScreenCanvas(*root);
        engine::UiFactory::CreateRect(*root, "Backdrop");
        root->AddComponent<Tindrel::ViewManager>(std::move(views));
    }
};
