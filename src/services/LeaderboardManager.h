#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "src/services/LeaderboardConfig.h"
#include "src/services/LeaderboardParams.h"

namespace Tindrel {

// The online leaderboard client, one of the hub's services: it reads the board (rows "name|level",
// one per line) and writes the player's level to it with plain GET requests through the engine's
// HTTP client. Every callback runs on the main thread, some frames after the call. The manager keeps
// no state between operations: the name and level live in the settings store.
class LeaderboardManager : public engine::Behaviour {
public:
    // A fetch that has not finished after this many real seconds counts as failed. The request carries
    // the same limit, so a run on a fixed frame time waits for the answer rather than outrunning it.
    static constexpr float kRequestWaitTime = 3.f;
    // A write nobody waits for is given up after this long, so a stuck one holds no connection.
    static constexpr float kWriteTimeout = 30.f;

    struct Authored {
        int maxUserAmount = 100;
        // Without one, the configuration file of the data folder is read on first use.
        std::optional<LeaderboardConfig> configuration;
    };

    using BoolCallback = std::function<void(bool)>;
    using TextCallback = std::function<void(const std::string&)>;
    using RowsCallback = std::function<void(const std::vector<LeaderboardParams>&)>;

    LeaderboardManager() = default;
    explicit LeaderboardManager(Authored authored);

    // The write address (base address and private code) and the read address (base address and
    // public code).
    std::string SetLeaderboardDataUrl();
    std::string GetLeaderboardDataUrl();

    // Whether a name is stored for the player.
    bool IsSetUsername() const;
    // Fetches the board; true when it answered.
    void CheckConnectedToDreamloServices(BoolCallback callback);
    // Fetches the board; true when the name is on it, or the board cannot be read.
    void CheckUsernameExists(const std::string& username, BoolCallback callback);
    // Fetches the board; its rows highest level first, at most maxUserAmount of them (all when it is
    // below 1), or none when it cannot be read.
    void GetPlayerLeaderboardData(RowsCallback callback);
    // Sends the stored name and level without waiting for the answer.
    void SetPlayerLeaderboardData();

    // The routines behind the fetches: the connection check, and the board's text (empty when the
    // board did not answer within kRequestWaitTime).
    engine::Routine CRConnectDreamloServices(BoolCallback callback);
    engine::Routine CRGetPlayerLeaderboardData(TextCallback callback);

    // The rows of a board answer, in the answer's order. Empty lines are skipped, and so is a row
    // without a second field or whose second field is not a whole number; fields after the second
    // are ignored. A line may end with a carriage return.
    static std::vector<LeaderboardParams> ParseRows(std::string_view text);
    // The address of one write: <write address>/add-pipe/<escaped name>/<level>.
    static std::string AddPipeUrl(const std::string& setLeaderboardDataUrl, const std::string& username,
                                  int level);

    int maxUserAmount = 100;
    std::string leaderboardPrivateCode;
    std::string leaderboardPublicCode;

private:
    using FetchCallback = std::function<void(bool ok, const std::string& text)>;
    // The one fetch of the board all operations share.
    engine::Routine CRFetchBoard(FetchCallback callback);
    void EnsureConfiguration();

    std::string baseUrl;
    bool configured = false;
};

}  // namespace Tindrel
