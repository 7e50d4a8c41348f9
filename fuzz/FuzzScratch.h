#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sanitizer/common_interface_defs.h>

namespace fuzz {

// A folder of this process's own for the files a target writes, in memory where the machine has
// /dev/shm so SQLite's syncs cost nothing. Removed at exit.
inline const std::filesystem::path& ScratchFolder() {
    namespace fs = std::filesystem;
    static const fs::path folder = [] {
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path path = base / ("tindrel-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(path, ec);
        fs::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(ScratchFolder(), ignored);
        });
        return path;
    }();
    return folder;
}

inline void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Stops the run as a crash, so libFuzzer keeps the input. The summary goes to the sanitizers' report
// stream, which stays open when -close_fd_mask=2 silences the target's own stderr.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    __sanitizer_report_error_summary(what);
    std::abort();
}

}  // namespace fuzz
