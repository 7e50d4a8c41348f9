#include "src/app/BestRunKeeper.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Folders.h"
#include "src/app/AppServices.h"
#include "src/app/ReplayRecorder.h"
#include "src/run/IngameManager.h"
#include "src/services/CoinManager.h"
#include "src/services/ServiceLinks.h"

extern char** environ;

namespace Tindrel {

namespace fs = std::filesystem;

namespace {
constexpr const char* kBestFile = "best.json";
constexpr const char* kLastRunFile = "last-run.replay";
}  // namespace

BestRunKeeper::BestRunKeeper(ReplayRecorder& recorder, std::string folder)
    : recorder_(recorder), folder_(std::move(folder)) {
    LoadBest();
    handle_ = IngameManager::IngameStateChanged.Subscribe([this](IngameState s) { OnStateChanged(s); });
    RunReplays::SetCurrent(this);
}

BestRunKeeper::~BestRunKeeper() {
    IngameManager::IngameStateChanged.Unsubscribe(handle_);
    if (RunReplays::Current() == this) RunReplays::SetCurrent(nullptr);
}

std::string BestRunKeeper::BestRunPath(int level) const {
    return engine::Folders::Join(folder_, "level-" + std::to_string(level) + ".replay");
}

void BestRunKeeper::LoadBest() {
    std::ifstream in(engine::Folders::Join(folder_, kBestFile));
    if (!in) return;
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) return;  // a spoiled list only costs the old bests their place
    for (const auto& [key, value] : json.items()) {
        if (!value.is_object() || !value.value("coins", nlohmann::json()).is_number_integer() ||
            !value.value("frames", nlohmann::json()).is_number_integer())
            continue;
        const int level = std::atoi(key.c_str());
        if (level > 0) best_[level] = Best{value["coins"].get<int>(), value["frames"].get<int>()};
    }
}

void BestRunKeeper::SaveBest() const {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [level, best] : best_)
        json[std::to_string(level)] = {{"coins", best.coins}, {"frames", best.frames}};
    const std::string path = engine::Folders::Join(folder_, kBestFile);
    std::error_code ec;
    {
        std::ofstream out(path + ".tmp", std::ios::trunc);
        out << json.dump(2) << "\n";
        if (out.flush()) {
            out.close();
            fs::rename(path + ".tmp", path, ec);
            if (!ec) return;
        }
    }
    // The replay itself is kept; only its place among the bests is not, so the next better run replaces it.
    engine::Log::Say("cannot keep the list of best runs in %s (%s)", path.c_str(),
                     ec ? ec.message().c_str() : "the file cannot be written");
    fs::remove(path + ".tmp", ec);
}

void BestRunKeeper::SceneChanged() {
    engine::Engine* engine = engine::Engine::Current();
    inRun_ = engine && engine->activeScene().name() == "Ingame";
    if (inRun_) runStart_ = recorder_.frames();
}

void BestRunKeeper::OnStateChanged(IngameState state) {
    if (state != IngameState::Ingame_CompleteLevel || !inRun_) return;
    const IngameManager* run = AppServices::Run();
    const CoinManager* coins = ServiceLinks::Coins();
    if (!run) return;
    // Taken now: the next run may start before the frame that keeps this one.
    pendingLevel_ = run->CurrentLevel();
    pending_ =
        Best{coins ? coins->CollectedCoins() : 0, static_cast<int>(recorder_.frames() + 1 - runStart_)};
    pendingStart_ = runStart_;
}

void BestRunKeeper::BeginFrame() {
    if (pendingLevel_ <= 0) return;
    const int level = pendingLevel_;
    pendingLevel_ = 0;
    const Best& now = pending_;
    const auto it = best_.find(level);
    // A kept replay that cannot even be looked at (a link loop, say) counts as gone, rather than
    // throwing out of the frame.
    std::error_code ec;
    const bool better = it == best_.end() || now.coins > it->second.coins ||
                        (now.coins == it->second.coins && now.frames < it->second.frames) ||
                        !fs::exists(BestRunPath(level), ec);
    if (!better) return;
    std::string message;
    if (!recorder_.CopyTo(BestRunPath(level), pendingStart_, message)) {
        engine::Log::Say("%s", message.c_str());
        return;
    }
    best_[level] = now;
    SaveBest();
}

std::string BestRunKeeper::KeepLastRun() {
    const std::string path = engine::Folders::Join(folder_, kLastRunFile);
    std::string message;
    if (recorder_.CopyTo(path, runStart_, message)) return path;
    engine::Log::Say("%s", message.c_str());
    return {};
}

bool BestRunKeeper::HasBestRun(int level) const {
    std::error_code ec;
    return best_.count(level) && fs::is_regular_file(BestRunPath(level), ec);
}

void BestRunKeeper::SetViewerProgram(std::string program) { viewerProgram_ = std::move(program); }

void BestRunKeeper::WatchBestRun(int level) {
    if (!HasBestRun(level)) return;
    // A second tap while the viewer is still open would only stack another window over it.
    if (viewing_->load()) return;
    std::string exe = viewerProgram_;
    if (exe.empty()) {
        char self[4096];
        const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
        if (n <= 0) return;
        exe.assign(self, static_cast<size_t>(n));
    }
    std::string flag("--replay"), file = BestRunPath(level);
    char* argv[] = {exe.data(), flag.data(), file.data(), nullptr};
    // The viewer is a process of its own; it is left to itself and reaped once it ends.
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ) != 0) {
        engine::Log::Say("cannot start the replay viewer");
        return;
    }
    viewing_->store(true);
    std::thread([pid, viewing = viewing_] {
        ::waitpid(pid, nullptr, 0);
        viewing->store(false);
    }).detach();
}

}  // namespace Tindrel
