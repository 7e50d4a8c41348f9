// The leaderboard web service: answers the game's board requests over HTTP on a local address.
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "server/app/ServiceConfig.h"
#include "server/core/Log.h"
#include "server/core/Metrics.h"
#include "server/core/RequestHandler.h"
#include "server/http/HttpServer.h"
#include "server/storage/PostgresBoardStore.h"
#include "server/storage/SqliteBoardStore.h"

namespace {

constexpr const char* kName = "tindrel_leaderboard";

}  // namespace

int main(int argc, char** argv) {
    using namespace leaderboard;
    ServiceConfig config;
    try {
        config = ServiceConfig::Load(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        std::fprintf(stderr, "%s: %s (try --help)\n", kName, error.what());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", kName, error.what());
        return 1;
    }
    if (config.help) {
        std::fputs(ServiceConfig::Usage().c_str(), stdout);
        return 0;
    }
    for (const std::string& note : config.notes) std::fprintf(stderr, "%s: %s\n", kName, note.c_str());

    // The workers inherit this mask, so the stop signals arrive only where sigwait below takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<BoardStore> store;
    try {
        if (!config.pgConninfo.empty())
            store = std::make_unique<PostgresBoardStore>(config.pgConninfo, config.threads);
        else
            store = std::make_unique<SqliteBoardStore>(config.dbPath, config.threads);
    } catch (const StoreError& error) {
        const std::string where = config.pgConninfo.empty() ? config.dbPath : std::string("PostgreSQL");
        std::fprintf(stderr, "%s: cannot open the board in %s: %s\n", kName, where.c_str(), error.what());
        return 1;
    }

    Metrics metrics;
    const RequestHandler handler(*store, config.publicCode, config.privateCode, {}, &metrics);
    HttpServer::Options options;
    options.host = config.host;
    options.port = static_cast<std::uint16_t>(config.port);
    options.threads = config.threads;
    options.limits.ratePerSecond = config.rate;
    options.limits.burst = config.burst;
    options.limits.maxConnections = static_cast<std::size_t>(config.connectionsPerAddress);
    options.trustForwardedFor = config.trustForwardedFor;
    options.metrics = &metrics;
    HttpServer server(
        options, [&handler](std::string_view target, bool head) { return handler.Handle(target, head); });
    try {
        server.Start();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", kName, error.what());
        return 1;
    }
    std::printf("listening on %s\n", server.Address().c_str());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
    FlushLogRepeats(true);
    return 0;
}
