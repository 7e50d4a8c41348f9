// tindrel_screen_sheet OUTDIR [SHEET.png]: draws every screen of the game offscreen at four window
// shapes (portrait 720x1280, 1280x720, 21:9 2560x1080 and 4:3 800x600), writes each frame as
// OUTDIR/<screen>-<size>.png, checks each screen's layout (buttons on the screen, nothing overlapping)
// and prints what it finds, and puts small copies of all frames on one contact sheet (default
// OUTDIR/contact-sheet.png): one row per screen, one column per size. A small board service runs in
// the tool itself. Exits 1 when a frame could not be written or a layout has a problem.
#include <httplib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/LayoutAudit.h"
#include "engine/ui/UiRenderer.h"
#include "src/app/EngineSetup.h"
#include "src/app/GameSystems.h"
#include "src/app/ScreenTour.h"
#include "src/content/Scenes.h"
#include "src/services/LeaderboardConfig.h"
#include "src/views/ViewManager.h"
#include "tools/screens/ScreenToolSetup.h"

namespace {

namespace fs = std::filesystem;

using screentools::kDt;
// Height of a frame on the contact sheet, and the gap around it.
constexpr int kThumbHeight = 112;
constexpr int kGap = 8;

constexpr const char* kBoard =
    "Vortex|48\nMia Rose|41\nJ.R|37\nTankTop|33\nIronclad|30\nBig Tank|27\nSparrow|25\nRook|22\nAl|19\n"
    "Nova|15\nPebble|12\nLast Stand|9\n";

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{720, 1280}, {1280, 720}, {2560, 1080}, {800, 600}};

int ThumbWidth(const Size& size) { return size.width * kThumbHeight / size.height; }

// The frame shrunk into the sheet at (left, top), each sheet pixel the mean of the frame's pixels
// under it.
void Paste(const engine::RgbImage& frame, engine::RgbImage& sheet, int left, int top) {
    const int w = frame.width * kThumbHeight / frame.height;
    for (int y = 0; y < kThumbHeight; ++y) {
        const int y0 = y * frame.height / kThumbHeight,
                  y1 = std::max(y0 + 1, (y + 1) * frame.height / kThumbHeight);
        for (int x = 0; x < w; ++x) {
            const int x0 = x * frame.width / w, x1 = std::max(x0 + 1, (x + 1) * frame.width / w);
            uint32_t sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 3; ++c)
                        sum[c] +=
                            frame.pixels[(size_t(sy) * size_t(frame.width) + size_t(sx)) * 3 + size_t(c)];
            const uint32_t n = uint32_t((y1 - y0) * (x1 - x0));
            uint8_t* out = &sheet.pixels[(size_t(top + y) * size_t(sheet.width) + size_t(left + x)) * 3];
            for (int c = 0; c < 3; ++c) out[c] = uint8_t(sum[c] / n);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Tindrel::EngineSetup::Apply();
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: tindrel_screen_sheet OUTDIR [SHEET.png]\n");
        return 2;
    }
    const fs::path out = argv[1];
    const fs::path sheetPath = argc > 2 ? fs::path(argv[2]) : out / "contact-sheet.png";
    std::error_code ec;
    fs::create_directories(out, ec);

    httplib::Server board;
    board.Get(R"(/.*)", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.path.ends_with("/pipe") ? kBoard : "", "text/plain");
    });
    const int port = board.bind_to_any_port("127.0.0.1");
    std::thread serving([&board] { board.listen_after_bind(); });

    const std::vector<std::string>& stops = Tindrel::ScreenTour::StopNames();
    engine::RgbImage sheet;
    sheet.width = kGap;
    for (const Size& size : kSizes) sheet.width += ThumbWidth(size) + kGap;
    sheet.height = kGap + int(stops.size()) * (kThumbHeight + kGap);
    sheet.pixels.assign(size_t(sheet.width) * size_t(sheet.height) * 3, 24);

    int failures = 0;
    int left = kGap;
    for (const Size& size : kSizes) {
        const std::string suffix = "-" + std::to_string(size.width) + "x" + std::to_string(size.height);
        const fs::path data = out / ("data" + suffix);
        fs::remove_all(data, ec);
        fs::create_directories(data, ec);
        engine::Folders::SetDataFolderOverride(data.string());
        Tindrel::LeaderboardConfig config = Tindrel::LeaderboardConfig::Defaults();
        config.baseUrl = "http://127.0.0.1:" + std::to_string(port) + "/";
        std::string error;
        if (!config.Write(Tindrel::LeaderboardConfig::PathIn(data.string()), error)) {
            std::fprintf(stderr, "tindrel_screen_sheet: %s\n", error.c_str());
            ++failures;
            continue;
        }
        auto window =
            engine::Window::Create({"tindrel screens", size.width, size.height, true, false}, error);
        auto renderer = window ? engine::Renderer::Create(error) : nullptr;
        if (!renderer) {
            std::fprintf(stderr, "tindrel_screen_sheet: %s\n", error.c_str());
            ++failures;
            break;
        }
        window->RefreshScreenSize();
        engine::SettingsStore store((data / "settings.db").string());
        engine::SettingsStore::SetCurrent(&store);
        {
            engine::ads::AdSdk ads(screentools::AdsThatFillAtOnce());
            engine::Engine engine;
            Tindrel::GameSystems systems(engine, false);
            engine::UiRenderer ui;
            engine.AddSystem(renderer.get());
            Tindrel::RegisterScenes();
            const auto step = [&engine](int frames) { screentools::StepWithService(engine, frames, 2); };
            int row = 0;
            Tindrel::ScreenTour tour(engine, store, step);
            tour.Visit([&](const std::string& stop) {
                const engine::Rect screen(engine::Vector2(0),
                                          engine::Vector2(float(size.width), float(size.height)));
                for (const std::string& problem :
                     engine::LayoutAudit::Check(Tindrel::ViewManager::Instance->sceneObject(), screen)) {
                    std::printf("%s%s: %s\n", stop.c_str(), suffix.c_str(), problem.c_str());
                    ++failures;
                }
                engine::RgbImage frame;
                engine::ScreenCapture::RequestNextFrame([&frame](const engine::RgbImage& f) { frame = f; });
                step(1);
                const std::string path = (out / (stop + suffix + ".png")).string();
                std::string why = "no frame was drawn";
                if (frame.width == 0 || !engine::ScreenCapture::WritePng(frame, path, why)) {
                    std::fprintf(stderr, "tindrel_screen_sheet: %s: %s\n", path.c_str(), why.c_str());
                    ++failures;
                } else {
                    Paste(frame, sheet, left, kGap + row * (kThumbHeight + kGap));
                }
                ++row;
            });
            engine.RemoveSystem(renderer.get());
        }
        engine::SettingsStore::SetCurrent(nullptr);
        left += ThumbWidth(size) + kGap;
    }
    board.stop();
    serving.join();
    engine::Folders::SetDataFolderOverride("");

    std::string why;
    if (!engine::ScreenCapture::WritePng(sheet, sheetPath.string(), why)) {
        std::fprintf(stderr, "tindrel_screen_sheet: %s: %s\n", sheetPath.string().c_str(), why.c_str());
        ++failures;
    } else {
        std::printf("%s\n", sheetPath.string().c_str());
    }
    return failures == 0 ? 0 : 1;
}
