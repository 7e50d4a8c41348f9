// tindrel_leaderboard_screens OUTDIR [WIDTHxHEIGHT]: renders the leaderboard screen offscreen over the
// home scene at one window size, one PNG per panel (name entry, name refused, board, services
// unavailable), so a change to it can be looked at without a service or playing to it. A small board
// service runs in the tool itself; progress goes to a fresh folder under OUTDIR.
#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Window.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiRenderer.h"
#include "src/app/EngineSetup.h"
#include "src/app/GameSystems.h"
#include "src/content/Scenes.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/services/LeaderboardConfig.h"
#include "src/views/LeaderboardViewController.h"
#include "src/views/ViewManager.h"
#include "tools/screens/ScreenToolSetup.h"

namespace {

using screentools::kDt;

constexpr const char* kBoard =
    "Vortex|48\nMia Rose|41\nJ.R|37\nTankTop|33\nIronclad|30\nBig Tank|27\nSparrow|25\nRook|22\nAl|19\n"
    "Nova|15\nPebble|12\nLast Stand|9\n";

bool ParseSize(const std::string& text, int& width, int& height) {
    return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width >= 160 && height >= 90 &&
           width <= 4096 && height <= 4096;
}

}  // namespace

int main(int argc, char** argv) {
    Tindrel::EngineSetup::Apply();
    namespace fs = std::filesystem;
    if (argc < 2) {
        std::fprintf(stderr, "usage: tindrel_leaderboard_screens OUTDIR [WIDTHxHEIGHT]\n");
        return 2;
    }
    const fs::path out = argv[1];
    int width = 1280, height = 720;
    if (argc > 2 && !ParseSize(argv[2], width, height)) {
        std::fprintf(stderr, "tindrel_leaderboard_screens: \"%s\" is not a size such as 2400x1080\n",
                     argv[2]);
        return 2;
    }
    std::error_code ec;
    fs::remove_all(out / "data", ec);
    fs::create_directories(out / "data", ec);
    engine::Folders::SetDataFolderOverride((out / "data").string());
    engine::SettingsStore store((out / "data" / "settings.db").string());
    engine::SettingsStore::SetCurrent(&store);
    store.SetInt(Tindrel::PlayerPrefsKeys::PPK_SAVED_LEVEL, 41);

    httplib::Server board;
    board.set_tcp_nodelay(true);
    board.Get(R"(/.*)", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.path.ends_with("/pipe") ? kBoard : "", "text/plain");
    });
    const int port = board.bind_to_any_port("127.0.0.1");
    std::thread serving([&board] { board.listen_after_bind(); });
    Tindrel::LeaderboardConfig config = Tindrel::LeaderboardConfig::Defaults();
    config.baseUrl = "http://127.0.0.1:" + std::to_string(port) + "/";
    std::string error;
    if (!config.Write(Tindrel::LeaderboardConfig::PathIn((out / "data").string()), error)) {
        std::fprintf(stderr, "tindrel_leaderboard_screens: %s\n", error.c_str());
        return 3;
    }

    auto window = engine::Window::Create({"tindrel screens", width, height, true, false}, error);
    auto renderer = window ? engine::Renderer::Create(error) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "tindrel_leaderboard_screens: %s\n", error.c_str());
        board.stop();
        serving.join();
        return 3;
    }
    int status = 0;
    {
        engine::Engine engine;
        Tindrel::GameSystems systems(engine, false);
        engine::UiRenderer ui;
        engine.AddSystem(renderer.get());
        Tindrel::RegisterScenes();
        const auto step = [&engine](int frames) { screentools::StepWithService(engine, frames, 10); };
        const std::string suffix = "-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
        const auto capture = [&](const char* name) {
            engine::RgbImage image;
            engine::ScreenCapture::RequestNextFrame([&image](const engine::RgbImage& f) { image = f; });
            step(1);
            std::string why;
            const std::string path = (out / (name + suffix)).string();
            if (image.width == 0 || !engine::ScreenCapture::WritePng(image, path, why)) {
                std::fprintf(stderr, "tindrel_leaderboard_screens: %s: %s\n", path.c_str(), why.c_str());
                status = 1;
            } else {
                std::printf("%s\n", path.c_str());
            }
        };
        const auto show = [&] {
            Tindrel::ViewManager::Instance->OnShowView(Tindrel::ViewType::LEADERBOARD_VIEW);
            return Tindrel::ViewManager::Instance->LeaderboardViewController();
        };

        engine.LoadSceneImmediate("Home");
        step(30);
        Tindrel::LeaderboardViewController* view = show();
        step(60);
        capture("leaderboard-name");
        view->sceneObject()
            .FindInTree("UsernameInputField")
            ->GetComponent<engine::InputField>()
            ->SetText("7up");
        view->OnClickConfirmButton();
        step(5);
        capture("leaderboard-name-refused");

        store.SetString(Tindrel::PlayerPrefsKeys::PPK_SAVED_USER_NAME, "Mia Rose");
        show();
        step(120);
        capture("leaderboard-board");

        board.stop();
        serving.join();
        show();
        step(60);
        capture("leaderboard-unavailable");
    }
    if (serving.joinable()) {
        board.stop();
        serving.join();
    }
    engine::SettingsStore::SetCurrent(nullptr);
    return status;
}
