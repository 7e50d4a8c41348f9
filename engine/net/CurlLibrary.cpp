// The desktop's transport only; the browser has its fetch.
#ifndef __EMSCRIPTEN__

#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kLibrary = "libcurl.so.4";

template <class Function>
bool Find(void* library, const char* name, Function& function, std::string& missing) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function && missing.empty()) missing = name;
    return function != nullptr;
}

}  // namespace

const CurlLibrary::Api* CurlLibrary::Load(const char* file) {
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        Log::Say("cannot load %s (%s): online features such as the leaderboard are unavailable", file,
                 why ? why : "not found");
        return nullptr;
    }
    static Api api;
    std::string missing;
    Find(library, "curl_global_init", api.global_init, missing);
    Find(library, "curl_multi_init", api.multi_init, missing);
    Find(library, "curl_multi_cleanup", api.multi_cleanup, missing);
    Find(library, "curl_multi_add_handle", api.multi_add_handle, missing);
    Find(library, "curl_multi_remove_handle", api.multi_remove_handle, missing);
    Find(library, "curl_multi_perform", api.multi_perform, missing);
    Find(library, "curl_multi_poll", api.multi_poll, missing);
    Find(library, "curl_multi_info_read", api.multi_info_read, missing);
    Find(library, "curl_easy_init", api.easy_init, missing);
    Find(library, "curl_easy_cleanup", api.easy_cleanup, missing);
    Find(library, "curl_easy_setopt", api.easy_setopt, missing);
    Find(library, "curl_easy_getinfo", api.easy_getinfo, missing);
    Find(library, "curl_easy_strerror", api.easy_strerror, missing);
    if (!missing.empty()) {
        Log::Say("%s has no %s (too old?): online features such as the leaderboard are unavailable", file,
                 missing.c_str());
        dlclose(library);
        return nullptr;
    }
    if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log::Say("%s does not start: online features such as the leaderboard are unavailable", file);
        return nullptr;
    }
    return &api;
}

const CurlLibrary::Api* CurlLibrary::Get() {
    // Tried once: a missing library stays missing for the session, and says so once.
    static const Api* api = Load(kLibrary);
    return api;
}

}  // namespace engine

#endif
