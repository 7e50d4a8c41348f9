// tindrel_screens OUTDIR: draws the character and daily reward screens offscreen in their main
// states at 1280 x 720 and 2400 x 1080 and writes each frame as OUTDIR/<screen>-<state>-<size>.png,
// to look at the layout on a desktop and on a wide phone. Uses a fresh settings file in OUTDIR.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/UiRenderer.h"
#include "src/app/EngineSetup.h"
#include "src/app/GameSystems.h"
#include "src/content/Scenes.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/services/DailyRewardManager.h"
#include "src/services/ServicesManager.h"
#include "src/views/CharacterViewController.h"
#include "src/views/DailyRewardViewController.h"
#include "src/views/ViewManager.h"

namespace {

struct Shot {
    std::string name;
    // Puts the screen in its state; the frame is taken a second later.
    std::function<void(engine::SettingsStore&)> setUp;
};

void Step(engine::Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(1.f / 60.f);
}

Tindrel::CharacterViewController* CharacterView() {
    return Tindrel::ViewManager::Instance->CharacterViewController();
}

bool Capture(engine::Engine& engine, const std::string& path) {
    bool written = false;
    std::string error = "no frame was drawn";
    engine::ScreenCapture::RequestNextFrame([&](const engine::RgbImage& frame) {
        written = engine::ScreenCapture::WritePng(frame, path, error);
    });
    engine.Step(1.f / 60.f);
    if (!written) std::fprintf(stderr, "tindrel_screens: %s: %s\n", path.c_str(), error.c_str());
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    Tindrel::EngineSetup::Apply();
    if (argc != 2) {
        std::fprintf(stderr, "usage: tindrel_screens OUTDIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    const std::vector<Shot> shots = {
        {"character-free",
         [](engine::SettingsStore&) { CharacterView()->SetCurrentSelectedCharacter("Pip"); }},
        {"character-locked",
         [](engine::SettingsStore&) { CharacterView()->SetCurrentSelectedCharacter("Brick"); }},
        {"character-max",
         [](engine::SettingsStore& store) {
             store.SetInt(Tindrel::PlayerPrefsKeys::CharacterLevelKey("Pip"), 10);
             CharacterView()->SetCurrentSelectedCharacter("Pip");
         }},
        {"daily-first",
         [](engine::SettingsStore&) {
             Tindrel::ViewManager::Instance->OnShowView(Tindrel::ViewType::DAILY_REWARD_VIEW);
         }},
        {"daily-claimed",
         [](engine::SettingsStore&) {
             Tindrel::DailyRewardManager* daily = Tindrel::ServicesManager::Instance()->DailyRewardManager();
             for (int i = 0; i < 3; ++i) daily->HandleClaimedCurrentDailyReward();
             Tindrel::ViewManager::Instance->OnShowView(Tindrel::ViewType::DAILY_REWARD_VIEW);
         }},
    };
    const struct { int width, height; } sizes[] = {{1280, 720}, {2400, 1080}};

    int failures = 0;
    for (const auto& size : sizes) {
        std::string error;
        engine::Window::Settings settings;
        settings.offscreen = true;
        settings.width = size.width;
        settings.height = size.height;
        std::unique_ptr<engine::Window> window = engine::Window::Create(settings, error);
        std::unique_ptr<engine::Renderer> renderer = window ? engine::Renderer::Create(error) : nullptr;
        if (!renderer) {
            std::fprintf(stderr, "tindrel_screens: %s\n", error.c_str());
            return 3;
        }
        window->RefreshScreenSize();
        for (const Shot& shot : shots) {
            const std::filesystem::path data = out / "settings.db";
            std::filesystem::remove(data);
            engine::SettingsStore store(data.string());
            engine::SettingsStore::SetCurrent(&store);
            store.SetInt(Tindrel::PlayerPrefsKeys::PPK_TOTAL_COINS, 1250);
            {
                engine::Engine engine;
                Tindrel::GameSystems systems(engine, false);
                engine::UiRenderer ui;
                engine.AddSystem(renderer.get());
                Tindrel::RegisterScenes();
                const bool daily = shot.name.starts_with("daily");
                engine.LoadSceneImmediate(daily ? "Home" : "Character");
                Step(engine, 5);
                shot.setUp(store);
                Step(engine, 60);
                const std::string file =
                    shot.name + "-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
                if (!Capture(engine, (out / file).string())) ++failures;
                engine.RemoveSystem(renderer.get());
            }
            engine::SettingsStore::SetCurrent(nullptr);
        }
        renderer.reset();
        window.reset();
    }
    return failures == 0 ? 0 : 1;
}
