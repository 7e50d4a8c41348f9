#include "ServiceProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

// Generous: a sanitizer build on a loaded machine starts slowly.
constexpr auto kBound = std::chrono::seconds(30);

pid_t Spawn(const std::vector<std::string>& args, int stdoutFd, const std::string& stderrPath) {
    std::vector<std::string> all = {TINDREL_LEADERBOARD_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Reads until end of file or the deadline.
std::string ReadAll(int fd, std::chrono::steady_clock::time_point deadline) {
    std::string text;
    char buffer[4096];
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, 100) <= 0) continue;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    return text;
}

int WaitExit(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

std::string FileText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

ServiceProcess::ServiceProcess(const std::vector<std::string>& args, std::string stderrPath)
    : stderrPath_(std::move(stderrPath)) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    pid_ = Spawn(args, fds[1], stderrPath_);
    close(fds[1]);
    stdoutFd_ = fds[0];
    if (pid_ < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    std::string text;
    char c;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd entry{stdoutFd_, POLLIN, 0};
        if (poll(&entry, 1, 100) <= 0) continue;
        if (read(stdoutFd_, &c, 1) != 1) break;
        if (c == '\n') {
            firstLine_ = text;
            const std::string prefix = "listening on 127.0.0.1:";
            if (text.starts_with(prefix))
                port_ = static_cast<std::uint16_t>(std::stoi(text.substr(prefix.size())));
            break;
        }
        text += c;
    }
}

ServiceProcess::~ServiceProcess() {
    if (pid_ > 0) Stop(SIGKILL);
    if (stdoutFd_ >= 0) close(stdoutFd_);
}

int ServiceProcess::Stop(int signal) {
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    const int status = WaitExit(pid_);
    pid_ = -1;
    laterStdout_ = ReadAll(stdoutFd_, std::chrono::steady_clock::now() + std::chrono::seconds(2));
    return status;
}

std::string ServiceProcess::Stderr() const { return FileText(stderrPath_); }

ServiceProcess::Outcome ServiceProcess::Run(const std::vector<std::string>& args) {
    Outcome outcome;
    char errPath[] = "/tmp/tindrel-lb-err-XXXXXX";
    const int errFd = mkstemp(errPath);
    if (errFd >= 0) close(errFd);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return outcome;
    const pid_t pid = Spawn(args, fds[1], errPath);
    close(fds[1]);
    if (pid > 0) {
        outcome.out = ReadAll(fds[0], std::chrono::steady_clock::now() + kBound);
        outcome.status = WaitExit(pid);
    }
    close(fds[0]);
    outcome.err = FileText(errPath);
    unlink(errPath);
    return outcome;
}
