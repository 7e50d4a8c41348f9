#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

extern char** environ;

// The game's real leaderboard web service, started on a free port of 127.0.0.1 with a database in
// the given folder, and stopped (SIGTERM) at the end. ok() is false when the service has not been
// built or did not say where it listens.
class LeaderboardService {
public:
    static std::string Binary() { return std::string(TINDREL_BINARY_DIR) + "/server/tindrel_leaderboard"; }

    LeaderboardService(const std::string& folder, const std::string& publicCode,
                       const std::string& privateCode) {
        if (!std::filesystem::exists(Binary())) return;
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string db = folder + "/board.db";
        std::string args[] = {Binary(),   "--port",         "0",        "--db", db, "--public-code",
                              publicCode, "--private-code", privateCode};
        char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data(),
                        args[5].data(), args[6].data(), args[7].data(), args[8].data(), nullptr};
        const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (spawned != 0) {
            pid_ = -1;
            ::close(out[0]);
            return;
        }
        // "listening on 127.0.0.1:PORT"
        FILE* in = ::fdopen(out[0], "r");
        char line[256] = {};
        if (in && std::fgets(line, sizeof line, in)) {
            const std::string text = line;
            const size_t colon = text.rfind(':');
            if (text.rfind("listening on 127.0.0.1:", 0) == 0 && colon != std::string::npos)
                port_ = std::atoi(text.c_str() + colon + 1);
        }
        if (in) std::fclose(in);
    }
    LeaderboardService(const LeaderboardService&) = delete;
    LeaderboardService& operator=(const LeaderboardService&) = delete;
    ~LeaderboardService() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }

    bool ok() const { return port_ > 0; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};
