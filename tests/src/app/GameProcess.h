#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

// The built game as a child process: its stdout goes nowhere and its stderr comes back line by line,
// each line stamped with when it arrived, so a test can act at a chosen moment (kill it, say).
class GameProcess {
public:
    using Clock = std::chrono::steady_clock;

    struct Line {
        std::string text;
        double seconds;  // since the start
    };

    // `env` entries are "NAME=VALUE", added to this process's environment.
    GameProcess(const std::vector<std::string>& args, const std::vector<std::string>& env = {})
        : started_(Clock::now()) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        const std::string exe = std::string(TINDREL_BINARY_DIR) + "/tindrel";
        std::vector<std::string> argStore{exe};
        argStore.insert(argStore.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : argStore) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> envStore = env;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], 2);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            for (std::string& e : envStore) ::putenv(e.data());
            ::execv(exe.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        fd_ = fds[0];
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess() {
        if (pid_ > 0 && status_ == kRunning) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        if (fd_ >= 0) ::close(fd_);
    }

    pid_t pid() const { return pid_; }

    // Resident memory of the running child in kB (VmRSS), 0 once it is gone.
    long ResidentKb() const {
        FILE* status = std::fopen(("/proc/" + std::to_string(pid_) + "/status").c_str(), "r");
        if (!status) return 0;
        long kb = 0;
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
        std::fclose(status);
        return kb;
    }

    double Elapsed() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }

    // Takes in what stderr has said, waiting at most `seconds` for something; false once it is closed.
    bool Poll(double seconds) {
        if (fd_ < 0) return false;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(seconds * 1000)) <= 0) return true;
        char buf[4096];
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n <= 0) {
            ::close(fd_);
            fd_ = -1;
            return false;
        }
        const double now = Elapsed();
        partial_.append(buf, static_cast<size_t>(n));
        for (size_t nl; (nl = partial_.find('\n')) != std::string::npos; partial_.erase(0, nl + 1))
            lines.push_back({partial_.substr(0, nl), now});
        return true;
    }

    // Reads stderr until the child closes it (it ended, or was killed).
    void Drain() {
        while (Poll(1.0)) {
        }
    }

    void Kill() { Signal(SIGKILL); }
    void Signal(int signal) {
        if (pid_ > 0) ::kill(pid_, signal);
    }

    // The exit status, or 128 + the signal that ended it.
    int Wait() {
        if (status_ != kRunning || pid_ <= 0) return status_;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return status_;
    }

    // Runs to the end; answers the exit status.
    static int Run(const std::vector<std::string>& args, std::string* errors = nullptr,
                   const std::vector<std::string>& env = {}) {
        GameProcess game(args, env);
        game.Drain();
        if (errors) {
            errors->clear();
            for (const Line& line : game.lines) *errors += line.text + "\n";
        }
        return game.Wait();
    }

    std::vector<Line> lines;

private:
    static constexpr int kRunning = -1;
    Clock::time_point started_;
    pid_t pid_ = -1;
    int fd_ = -1;
    int status_ = kRunning;
    std::string partial_;
};
