#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace leaderboard {

// A bad flag or a bad configuration file: the service says why and exits with status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Everything the service needs to start, from its flags and its configuration file (flags win).
//
// The file is JSON, the same one the game reads: "privateCode", "publicCode", "baseUrl"
// ("http://HOST:PORT/", giving the host and port) and, for the service only, "host", "port", "db", "pg",
// "threads", "rate", "burst", "connectionsPerAddress", "trustForwardedFor". Other keys are left alone. When a
// code is given nowhere, a random one is made and written into the file (created with mode 0600) so the next
// start and the game use the same codes.
struct ServiceConfig {
    static constexpr int kDefaultPort = 47813;

    bool help = false;
    std::string host = "127.0.0.1";
    int port = kDefaultPort;
    std::string dbPath;      // the SQLite file, when pgConninfo is empty
    std::string pgConninfo;  // a libpq connection string; empty for SQLite
    std::string publicCode;
    std::string privateCode;
    std::string configPath;
    int threads = 0;
    // Per client address: requests a second (0: no limit) and how many may come at once, and open
    // connections (0: no limit).
    int rate = 50;
    int burst = 100;
    int connectionsPerAddress = 64;
    bool trustForwardedFor = false;  // behind a reverse proxy on this machine
    // Lines for stderr: where new codes were written, permission warnings. Never a code.
    std::vector<std::string> notes;

    // Throws UsageError for bad input, std::runtime_error when the codes cannot be stored.
    static ServiceConfig Load(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace leaderboard
