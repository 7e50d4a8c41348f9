#include "src/app/DataFolderFiles.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/ads/AdSettings.h"
#include "engine/platform/Folders.h"
#include "src/services/LeaderboardConfig.h"

namespace Tindrel {

std::string DataFolderFiles::Problem(const std::string& folder) {
    namespace fs = std::filesystem;
    struct File {
        std::string_view name;
        const char* holds;
    };
    const File files[] = {
        {kSettings, "saved progress"},
        {kNotifications, "scheduled notifications"},
        {LeaderboardConfig::kFileName, "leaderboard configuration"},
        {engine::ads::AdSettings::kFileName, "advertising settings"},
    };
    for (const File& file : files) {
        const std::string path = engine::Folders::Join(folder, std::string(file.name));
        std::error_code ec;
        const fs::file_status status = fs::status(path, ec);
        if (!fs::exists(status) || fs::is_regular_file(status)) continue;
        return path + (fs::is_directory(status) ? " is a folder" : " is not a plain file") +
               ": the game keeps its " + file.holds + " in a file of that name; move it out of the way";
    }
    return {};
}

}  // namespace Tindrel
