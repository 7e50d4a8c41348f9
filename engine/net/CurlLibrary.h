#pragma once

#include <curl/curl.h>

namespace engine {

// libcurl, opened at the first request rather than with the game: it and what it pulls in (TLS,
// Kerberos, LDAP, SSH, ...) were a twelfth of the start-up, and most sessions send nothing early.
// Main thread only; not in the browser, whose transport is its fetch.
class CurlLibrary {
public:
    struct Api {
        decltype(&curl_global_init) global_init;
        decltype(&curl_multi_init) multi_init;
        decltype(&curl_multi_cleanup) multi_cleanup;
        decltype(&curl_multi_add_handle) multi_add_handle;
        decltype(&curl_multi_remove_handle) multi_remove_handle;
        decltype(&curl_multi_perform) multi_perform;
        decltype(&curl_multi_poll) multi_poll;
        decltype(&curl_multi_info_read) multi_info_read;
        decltype(&curl_easy_init) easy_init;
        decltype(&curl_easy_cleanup) easy_cleanup;
        decltype(&curl_easy_setopt) easy_setopt;
        decltype(&curl_easy_getinfo) easy_getinfo;
        decltype(&curl_easy_strerror) easy_strerror;
    };

    CurlLibrary() = delete;

    // The library's functions, initialised, on the first call; null when it cannot be opened, which the
    // first call says on stderr.
    static const Api* Get();
    // Opens the named library and initialises it; null, said on stderr, when it cannot. Get's work.
    static const Api* Load(const char* file);
};

}  // namespace engine
