#pragma once

#include <string>

namespace engine {

// Device services of the running game.
class Application {
public:
    // Opens an address (or a file) with the desktop's handler (xdg-open), without waiting for it.
    // The address goes to the handler as one argument and never through a shell. False, with a line
    // on stderr, when it is refused (empty, or starting with '-') or the handler cannot be started.
    static bool OpenURL(const std::string& url);
    // The program OpenURL starts; tests swap in their own.
    static void SetUrlOpener(const std::string& program) { opener_ = program; }

    // A message box with the message and an OK button, waiting for the player; nothing when there is
    // no display to show it on.
    static void ShowErrorBox(const std::string& title, const std::string& message);

    // Asks the frame loop to end after the current frame.
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void ClearQuit() { quitRequested_ = false; }

    // The user's data folder (settings, notifications) and the temporary cache folder.
    static std::string persistentDataPath();
    static std::string temporaryCachePath();

private:
    static inline std::string opener_ = "xdg-open";
    static inline bool quitRequested_ = false;
};

}  // namespace engine
