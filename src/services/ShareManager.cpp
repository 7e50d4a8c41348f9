#include "src/services/ShareManager.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Folders.h"
#include "engine/platform/share/ShareRequest.h"
#include "engine/render/ScreenCapture.h"
#include "src/services/RunReplays.h"

namespace Tindrel {

namespace fs = std::filesystem;

ShareManager::ShareManager(Authored authored) : authored_(std::move(authored)) {}

std::string ShareManager::ScreenshotFilePath() {
    return engine::Folders::Join(engine::Application::temporaryCachePath(), kScreenshotFileName);
}

void ShareManager::CreateScreenshot() { StartCoroutine(CRTakeScreenshot()); }

engine::Routine ShareManager::CRTakeScreenshot() {
    co_await engine::WaitForEndOfFrame();
    // Nothing was drawn (no GL context): keep whatever picture there was.
    if (!engine::ScreenCapture::ReadScreen(texture)) co_return;
    const std::string path = ScreenshotFilePath();
    // Written beside the old picture and swapped in, so a share never finds half a file.
    const std::string temp = path + ".tmp";
    std::string error;
    if (!engine::ScreenCapture::WritePng(texture, temp, error)) {
        engine::Log::Say("%s", error.c_str());
        co_return;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        engine::Log::Say("cannot replace %s: %s", path.c_str(), ec.message().c_str());
        fs::remove(temp, ec);
    }
}

std::string ShareManager::ShareScreenshot() const {
    engine::share::ShareRequest request;
    const std::string picture = ScreenshotFilePath();
    std::error_code ec;
    if (fs::is_regular_file(picture, ec)) request.AddFile(picture);
    // Beside the picture, the run itself, for a friend to watch.
    if (RunReplays* replays = RunReplays::Current())
        if (const std::string run = replays->KeepLastRun(); !run.empty()) request.AddFile(run);
    request.SetSubject(authored_.shareSubject);
    request.SetText(ShareMessage());
    return request.Show();
}

}  // namespace Tindrel
