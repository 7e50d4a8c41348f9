#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// The real tindrel_leaderboard executable, run as a child process.
class ServiceProcess {
public:
    // Starts it with `args` and waits (bounded) for its "listening on" line. Its stderr goes to
    // `stderrPath`, which must be writable.
    ServiceProcess(const std::vector<std::string>& args, std::string stderrPath);
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;
    ~ServiceProcess();

    bool Started() const { return port_ != 0; }
    std::uint16_t Port() const { return port_; }
    const std::string& FirstLine() const { return firstLine_; }
    // Sends the signal and waits (bounded) for the exit: the exit status, 128 + signal when killed by one,
    // -1 when it had to be killed. What it printed to stdout after the first line lands in LaterStdout().
    int Stop(int signal);
    const std::string& LaterStdout() const { return laterStdout_; }
    std::string Stderr() const;

    struct Outcome {
        int status = -1;
        std::string out;
        std::string err;
    };
    // Runs the service to its exit (bounded), for flags that make it stop at once.
    static Outcome Run(const std::vector<std::string>& args);

private:
    pid_t pid_ = -1;
    int stdoutFd_ = -1;
    std::uint16_t port_ = 0;
    std::string firstLine_;
    std::string laterStdout_;
    std::string stderrPath_;
};
