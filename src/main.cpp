#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/platform/Folders.h"
#include "src/app/CommandLine.h"
#include "src/app/DataFolderFiles.h"
#include "src/app/EngineSetup.h"
#include "src/app/GameApp.h"
#include "src/services/LeaderboardConfig.h"

int main(int argc, char** argv) {
    Tindrel::EngineSetup::Apply();
    std::vector<std::string> args(argv + 1, argv + argc);
    // "--check-flags" first: judge the other flags, touch nothing and exit (the play command asks
    // before it makes the data folder or starts the leaderboard service).
    const bool checkOnly = !args.empty() && args.front() == "--check-flags";
    if (checkOnly) args.erase(args.begin());
    auto parsed = Tindrel::CommandLine::Parse(args);
    if (parsed.error.empty() && !parsed.options.help)
        parsed.error = Tindrel::CommandLine::CheckPaths(parsed.options);
    if (!parsed.error.empty()) {
        engine::Log::Say("%s (try --help)", parsed.error.c_str());
        return 2;
    }
    if (checkOnly) return 0;
    if (parsed.options.help) {
        std::fputs(Tindrel::CommandLine::Usage(), stdout);
        return 0;
    }
    if (parsed.options.writeConfig) {
        // For the play command, which starts the local leaderboard service with the game's codes.
        if (!parsed.options.dataDir.empty()) engine::Folders::SetDataFolderOverride(parsed.options.dataDir);
        const std::string folder = engine::Folders::DataFolder();
        if (const std::string problem = Tindrel::DataFolderFiles::Problem(folder); !problem.empty()) {
            engine::Log::Say("%s", problem.c_str());
            return 1;
        }
        const std::string path = Tindrel::LeaderboardConfig::PathIn(folder);
        Tindrel::LeaderboardConfig::LoadOrCreate(path);
        std::printf("%s\n", path.c_str());
        return 0;
    }
    try {
        return Tindrel::GameApp(parsed.options).Run();
    } catch (const engine::ContentError& e) {
        // Missing or broken game files: say what and where rather than abort; saved progress is untouched.
        engine::Log::Say("%s\n(set TINDREL_ASSETS to the folder holding the game's assets)", e.what());
        return 1;
    } catch (const std::exception& e) {
        engine::Log::Say("%s", e.what());
        return 1;
    }
}
