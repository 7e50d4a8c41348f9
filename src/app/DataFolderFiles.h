#pragma once

#include <string>

namespace Tindrel {

// The files the game keeps in the data folder. One that is there but is no plain file (a folder of that
// name, say) can be neither read nor replaced without losing what the player put there, so the game
// names it and stops instead.
class DataFolderFiles {
public:
    static constexpr const char* kSettings = "settings.db";
    static constexpr const char* kNotifications = "notifications.json";

    // Empty when each of the files is a plain file or missing; else a message naming the first that is not.
    static std::string Problem(const std::string& folder);
};

}  // namespace Tindrel
