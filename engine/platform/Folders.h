#pragma once

#include <string>

namespace engine {

// Where the application keeps the user's files. Each call makes the folder when missing; when that fails it
// says so on stderr and still answers the path, so the caller's open reports what went wrong.
class Folders {
public:
    // The override if set (--data-dir), else $XDG_DATA_HOME/<app>, else $HOME/.local/share/<app>.
    static std::string DataFolder();
    // $XDG_CACHE_HOME/<app>, else $HOME/.cache/<app>; with a data-folder override, <data>/cache,
    // so a test's files all stay inside its temporary folder.
    static std::string CacheFolder();
    // <app>: the application's folder under the user's data and cache folders, set before their first use.
    static void SetAppFolder(const std::string& name) { appFolder_ = name; }
    static const std::string& AppFolder() { return appFolder_; }
    // An empty path clears it. A relative path is taken from the current folder at the time of the call.
    static void SetDataFolderOverride(const std::string& path);
    // Joins a file name to a folder; a leading separator on the name does not leave the folder.
    static std::string Join(const std::string& folder, const std::string& name);

private:
    static inline std::string override_;
    static inline std::string appFolder_;
};

}  // namespace engine
