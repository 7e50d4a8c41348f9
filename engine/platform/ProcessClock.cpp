#include "engine/platform/ProcessClock.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Where /proc cannot be read: static initialisation is the earliest moment the program itself sees.
const std::chrono::steady_clock::time_point fallbackStart = std::chrono::steady_clock::now();

// The process's start in seconds after boot, from field 22 of /proc/self/stat; negative when unknown.
double StartAfterBoot() {
    std::FILE* file = std::fopen("/proc/self/stat", "r");
    if (!file) return -1;
    char line[1024];
    const size_t length = std::fread(line, 1, sizeof line - 1, file);
    std::fclose(file);
    line[length] = '\0';
    // The command name in field 2 may hold spaces and parentheses: count fields after its last ')'.
    const char* p = std::strrchr(line, ')');
    if (!p) return -1;
    unsigned long long ticks = 0;
    int field = 2;
    for (const char* token = p + 1; *token;) {
        while (*token == ' ') ++token;
        if (!*token) break;
        if (++field == 22) {
            if (std::sscanf(token, "%llu", &ticks) != 1) return -1;
            const long perSecond = sysconf(_SC_CLK_TCK);
            return perSecond > 0 ? static_cast<double>(ticks) / static_cast<double>(perSecond) : -1;
        }
        while (*token && *token != ' ') ++token;
    }
    return -1;
}

}  // namespace

double ProcessClock::SecondsSinceStart() {
    const double start = StartAfterBoot();
    timespec now{};
    // The kernel counts the start time on the boot clock, suspended time included.
    if (start >= 0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
        const double seconds =
            static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - start;
        if (seconds >= 0) return seconds;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - fallbackStart).count();
}

}  // namespace engine
