#pragma once

#include <string>
#include <utility>

namespace engine::share {

class ShareRequest;

// The device's share sheet. A desktop has none, so each share becomes a new numbered folder (1, 2, ...)
// under `folder`, holding copies of the shared files and share.txt with the subject and the text; with
// `openFolders` (a game in a window) that folder is then opened with the desktop's file handler, where
// the player picks what to do with it.
class ShareSheet {
public:
    static constexpr const char* kTextFile = "share.txt";

    ShareSheet(std::string folder, bool openFolders)
        : folder_(std::move(folder)), openFolders_(openFolders) {}
    ShareSheet(const ShareSheet&) = delete;
    ShareSheet& operator=(const ShareSheet&) = delete;

    // The sheet the game uses; null until the application sets one.
    static ShareSheet* Current() { return current_; }
    static void SetCurrent(ShareSheet* sheet) { current_ = sheet; }

    // Writes the share; answers its folder, or empty (with a line on stderr) when it cannot be written.
    // A file that does not exist is left out with a line on stderr; the rest is still shared.
    std::string Show(const ShareRequest& request);

    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    bool openFolders_;

    static inline ShareSheet* current_ = nullptr;
};

}  // namespace engine::share
