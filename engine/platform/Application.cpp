#include "engine/platform/Application.h"

#include <SDL.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Folders.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// In the browser the page opens it, in a new tab; a blocked pop-up answers false.
EM_JS(int, tindrel_open_in_tab, (const char* url),
      { return window.open(UTF8ToString(url), "_blank", "noopener") ? 1 : 0; });
#endif

namespace engine {

std::string Application::persistentDataPath() { return Folders::DataFolder(); }
std::string Application::temporaryCachePath() { return Folders::CacheFolder(); }

void Application::ShowErrorBox(const std::string& title, const std::string& message) {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) return;
    // Callable before SDL is started; a failure leaves the line the caller printed as the only word.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

bool Application::OpenURL(const std::string& url) {
    // A leading '-' would reach the handler as an option.
    if (url.empty() || url.front() == '-' || url.find('\0') != std::string::npos) {
        Log::Say("not opening \"%s\": not an address", url.c_str());
        return false;
    }
#ifdef __EMSCRIPTEN__
    return tindrel_open_in_tab(url.c_str()) != 0;
#endif
    // Everything the child needs is ready before fork: between fork and exec only async-signal-safe calls.
    const std::string program = opener_;
    char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
    // The grandchild reports a failed exec through this pipe; a successful exec closes it (CLOEXEC).
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        Log::Say("cannot open \"%s\": %s", url.c_str(), std::strerror(errno));
        return false;
    }
    // Two forks: the middle child exits at once, so the handler is adopted by init and never
    // lingers as a zombie of ours however long it runs.
    const pid_t child = fork();
    if (child < 0) {
        const int err = errno;
        close(report[0]);
        close(report[1]);
        Log::Say("cannot open \"%s\": %s", url.c_str(), std::strerror(err));
        return false;
    }
    if (child == 0) {
        close(report[0]);
        const pid_t grandchild = fork();
        if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
        const int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0) dup2(devNull, STDIN_FILENO);
        execvp(argv[0], argv);
        const int err = errno;
        ssize_t written = write(report[1], &err, sizeof err);
        (void)written;
        _exit(127);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t got;
    do {
        got = read(report[0], &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Say("cannot open \"%s\": could not start %s", url.c_str(), program.c_str());
        return false;
    }
    if (got == static_cast<ssize_t>(sizeof execError)) {
        Log::Say("cannot open \"%s\": %s: %s", url.c_str(), program.c_str(), std::strerror(execError));
        return false;
    }
    return true;
}

}  // namespace engine
