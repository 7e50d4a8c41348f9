// tindrel_home_screens OUTDIR [WIDTHxHEIGHT]: renders the game's screens offscreen at one window size and
// writes them as PNG files (home, home-settings, revive, end-completed, end-failed), so a change to a
// screen can be looked at without playing to it. Progress goes to a fresh folder under OUTDIR.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/ads/AdSdk.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/UiRenderer.h"
#include "src/app/EngineSetup.h"
#include "src/app/GameSystems.h"
#include "src/app/UiDriver.h"
#include "src/content/Scenes.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/run/IngameManager.h"
#include "src/services/AdManager.h"
#include "src/services/CoinManager.h"
#include "src/services/ServicesManager.h"
#include "src/views/ViewManager.h"
#include "tools/screens/ScreenToolSetup.h"

namespace {

using screentools::kDt;

bool ParseSize(const std::string& text, int& width, int& height) {
    return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width >= 160 && height >= 90 &&
           width <= 4096 && height <= 4096;
}

}  // namespace

int main(int argc, char** argv) {
    Tindrel::EngineSetup::Apply();
    namespace fs = std::filesystem;
    if (argc < 2) {
        std::fprintf(stderr, "usage: tindrel_home_screens OUTDIR [WIDTHxHEIGHT]\n");
        return 2;
    }
    const fs::path out = argv[1];
    int width = 1280, height = 720;
    if (argc > 2 && !ParseSize(argv[2], width, height)) {
        std::fprintf(stderr, "tindrel_home_screens: \"%s\" is not a size such as 2400x1080\n", argv[2]);
        return 2;
    }
    std::error_code ec;
    fs::remove_all(out / "data", ec);
    fs::create_directories(out / "data", ec);
    engine::SettingsStore store((out / "data" / "settings.db").string());
    engine::SettingsStore::SetCurrent(&store);
    // The tutorial would cover the run under the revive and end screens.
    store.SetInt(Tindrel::PlayerPrefsKeys::PPK_TUTORIAL, 1);

    std::string error;
    auto window = engine::Window::Create({"tindrel screens", width, height, true, false}, error);
    auto renderer = window ? engine::Renderer::Create(error) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "tindrel_home_screens: %s\n", error.c_str());
        return 3;
    }
    int status = 0;
    {
        engine::ads::AdSdk ads(screentools::AdsThatFillAtOnce());
        engine::Engine engine;
        Tindrel::GameSystems systems(engine, false);
        engine::UiRenderer ui;
        engine.AddSystem(renderer.get());
        Tindrel::RegisterScenes();
        const auto step = [&engine](int frames) {
            for (int i = 0; i < frames; ++i) engine.Step(kDt);
        };
        Tindrel::UiDriver driver(
            engine, [&] { step(1); }, 0);
        const std::string suffix = "-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
        const auto capture = [&](const char* name) {
            engine::RgbImage image;
            engine::ScreenCapture::RequestNextFrame([&image](const engine::RgbImage& f) { image = f; });
            step(1);
            std::string why;
            const std::string path = (out / (name + suffix)).string();
            if (image.width == 0 || !engine::ScreenCapture::WritePng(image, path, why)) {
                std::fprintf(stderr, "tindrel_home_screens: %s: %s\n", path.c_str(), why.c_str());
                status = 1;
            } else {
                std::printf("%s\n", path.c_str());
            }
        };

        engine.LoadSceneImmediate("Home");
        step(75);
        capture("home");
        driver.Click("SettingButton");
        step(40);
        capture("home-settings");

        engine.LoadSceneImmediate("Ingame");
        step(40);
        Tindrel::ViewManager::Instance->OnShowView(Tindrel::ViewType::REVIVE_VIEW);
        step(90);
        capture("revive");
        Tindrel::IngameManager::Instance()->CompletedLevel();
        step(60 + 80);
        capture("end-completed");

        engine.LoadSceneImmediate("Ingame");
        step(90);
        for (int i = 0; i < 120 && !Tindrel::ServicesManager::Instance()->AdManager()->IsRewardedAdReady();
             ++i)
            step(1);
        Tindrel::ServicesManager::Instance()->CoinManager()->SetCollectedCoins(12);
        Tindrel::IngameManager::Instance()->GameOver();
        step(15 + 90);
        capture("end-failed");
    }
    engine::SettingsStore::SetCurrent(nullptr);
    return status;
}
