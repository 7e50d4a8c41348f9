#include "engine/platform/GlDriverPreload.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace engine {

namespace {

// Joined at exit as well, should the game end before it makes a window.
struct Worker {
    std::thread thread;
    ~Worker() {
        if (thread.joinable()) thread.join();
    }
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

// Where Mesa looks for its drivers: the first folder of LIBGL_DRIVERS_PATH, else "dri" beside the
// OpenGL dispatch library the game links.
std::string DriverFolder() {
    if (const char* path = std::getenv("LIBGL_DRIVERS_PATH"); path && *path) {
        const std::string paths(path);
        return paths.substr(0, paths.find(':'));
    }
    Dl_info info{};
    void* symbol = dlsym(RTLD_DEFAULT, "glGetString");
    if (!symbol || !dladdr(symbol, &info) || !info.dli_fname) return {};
    const std::string library(info.dli_fname);
    const size_t slash = library.rfind('/');
    return slash == std::string::npos ? std::string() : library.substr(0, slash) + "/dri";
}

void Load(bool offscreen) {
    // As Mesa's loader opens them, so its own dlopen later only finds them.
    dlopen(offscreen ? "libEGL_mesa.so.0" : "libGLX_mesa.so.0", RTLD_NOW | RTLD_GLOBAL);
    const std::string folder = DriverFolder();
    if (!folder.empty()) dlopen((folder + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
}

}  // namespace

void GlDriverPreload::Start(bool offscreen) {
#ifdef __EMSCRIPTEN__
    // The browser's WebGL needs no driver loaded, and there are no threads to load one on.
    (void)offscreen;
    return;
#endif
    Worker& worker = TheWorker();
    if (worker.thread.joinable()) return;
    worker.thread = std::thread(Load, offscreen);
}

void GlDriverPreload::Finish() {
    Worker& worker = TheWorker();
    if (worker.thread.joinable()) worker.thread.join();
}

}  // namespace engine
