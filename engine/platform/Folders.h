#pragma once

#include <string>

namespace engine {

// Where the game keeps the user's files. Each call makes the folder when missing; when that fails it
// says so on stderr and still answers the path, so the caller's open reports what went wrong.
class Folders {
public:
    // The override if set (--data-dir), else $XDG_DATA_HOME/tindrel, else $HOME/.local/share/tindrel.
    static std::string DataFolder();
    // $XDG_CACHE_HOME/tindrel, else $HOME/.cache/tindrel; with a data-folder override, <data>/cache,
    // so a test's files all stay inside its temporary folder.
    static std::string CacheFolder();
    // An empty path clears it. A relative path is taken from the current folder at the time of the call.
    static void SetDataFolderOverride(const std::string& path);
    // Joins a file name to a folder; a leading separator on the name does not leave the folder.
    static std::string Join(const std::string& folder, const std::string& name);

private:
    static inline std::string override_;
};

}  // namespace engine
