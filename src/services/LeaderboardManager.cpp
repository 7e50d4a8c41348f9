#include "src/services/LeaderboardManager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <memory>
#include <utility>

#include "engine/net/EscapeURL.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Folders.h"
#include "engine/prefs/SettingsStore.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/model/StoredValues.h"
#include "src/services/LeaderboardComparer.h"

namespace Tindrel {

namespace {

const std::string kEmpty;

// Calls f(line) for every non-empty line, without its line feed (and carriage return).
template <class F>
void ForEachLine(std::string_view text, F&& f) {
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!line.empty()) f(line);
    }
}

std::string_view Field(std::string_view line, size_t index, bool* present) {
    for (size_t i = 0; i < index; ++i) {
        const size_t bar = line.find('|');
        if (bar == std::string_view::npos) {
            *present = false;
            return {};
        }
        line.remove_prefix(bar + 1);
    }
    *present = true;
    return line.substr(0, line.find('|'));
}

bool ParseRow(std::string_view line, LeaderboardParams& row) {
    bool present = false;
    const std::string_view level = Field(line, 1, &present);
    int value = 0;
    const auto [end, ec] = std::from_chars(level.data(), level.data() + level.size(), value);
    if (!present || level.empty() || ec != std::errc() || end != level.data() + level.size()) return false;
    row.SetUsername(std::string(Field(line, 0, &present)));
    row.SetLevel(value);
    return true;
}

// Aborts the request when the routine waiting for it ends early (its object deactivated), so
// nothing keeps a connection open for an answer nobody reads.
struct AbortUnlessDone {
    std::shared_ptr<engine::HttpRequest> request;
    ~AbortUnlessDone() {
        if (request && !request->isDone()) request->Abort();
    }
};

}  // namespace

LeaderboardManager::LeaderboardManager(Authored authored) : maxUserAmount(authored.maxUserAmount) {
    if (authored.configuration) {
        baseUrl = std::move(authored.configuration->baseUrl);
        leaderboardPrivateCode = std::move(authored.configuration->privateCode);
        leaderboardPublicCode = std::move(authored.configuration->publicCode);
        configured = true;
    }
}

void LeaderboardManager::EnsureConfiguration() {
    if (configured) return;
    configured = true;
    // Read once, when first needed, so runs that never reach the board never touch the file.
    LeaderboardConfig config =
        LeaderboardConfig::LoadOrCreate(LeaderboardConfig::PathIn(engine::Folders::DataFolder()));
    baseUrl = std::move(config.baseUrl);
    leaderboardPrivateCode = std::move(config.privateCode);
    leaderboardPublicCode = std::move(config.publicCode);
}

std::string LeaderboardManager::SetLeaderboardDataUrl() {
    EnsureConfiguration();
    return baseUrl + leaderboardPrivateCode;
}

std::string LeaderboardManager::GetLeaderboardDataUrl() {
    EnsureConfiguration();
    return baseUrl + leaderboardPublicCode;
}

bool LeaderboardManager::IsSetUsername() const { return !StoredValues::Username().empty(); }

void LeaderboardManager::CheckConnectedToDreamloServices(BoolCallback callback) {
    StartCoroutine(CRConnectDreamloServices(std::move(callback)));
}

void LeaderboardManager::CheckUsernameExists(const std::string& username, BoolCallback callback) {
    StartCoroutine(CRFetchBoard([username, callback = std::move(callback)](bool ok, const std::string& text) {
        // A board that cannot be read vouches for no name.
        if (!ok) return callback(true);
        bool anyLine = false, anyRow = false, taken = false;
        ForEachLine(text, [&](std::string_view line) {
            anyLine = true;
            bool present = false;
            if (Field(line, 0, &present) == username) taken = true;
            LeaderboardParams row;
            if (ParseRow(line, row)) anyRow = true;
        });
        // An empty board has room for the first name; an answer without a single row is no board.
        if (!anyLine) return callback(false);
        callback(taken || !anyRow);
    }));
}

void LeaderboardManager::GetPlayerLeaderboardData(RowsCallback callback) {
    const int most = maxUserAmount;
    StartCoroutine(
        CRGetPlayerLeaderboardData([most, callback = std::move(callback)](const std::string& text) {
            std::vector<LeaderboardParams> rows = ParseRows(text);
            // Stable, so rows of one level keep the board's order from one showing to the next.
            std::stable_sort(rows.begin(), rows.end(), LeaderboardComparer());
            if (most >= 1 && rows.size() > static_cast<size_t>(most)) rows.resize(static_cast<size_t>(most));
            callback(rows);
        }));
}

void LeaderboardManager::SetPlayerLeaderboardData() {
    const std::string username = StoredValues::Username();
    if (username.empty()) return;
    auto request = engine::HttpRequest::Get(
        AddPipeUrl(SetLeaderboardDataUrl(), username, StoredValues::SavedLevel()), false);
    request->SetTimeout(kWriteTimeout);
    request->Send();
}

engine::Routine LeaderboardManager::CRConnectDreamloServices(BoolCallback callback) {
    return CRFetchBoard([callback = std::move(callback)](bool ok, const std::string&) { callback(ok); });
}

engine::Routine LeaderboardManager::CRGetPlayerLeaderboardData(TextCallback callback) {
    return CRFetchBoard(
        [callback = std::move(callback)](bool ok, const std::string& text) { callback(ok ? text : kEmpty); });
}

engine::Routine LeaderboardManager::CRFetchBoard(FetchCallback callback) {
    AbortUnlessDone guard{engine::HttpRequest::Get(GetLeaderboardDataUrl() + "/pipe")};
    const std::shared_ptr<engine::HttpRequest>& request = guard.request;
    request->SetTimeout(kRequestWaitTime);
    request->Send();
    // Real seconds: frames stepped faster than real time must not cut a service's time short.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point sent = Clock::now();
    while (!request->isDone() && std::chrono::duration<float>(Clock::now() - sent).count() < kRequestWaitTime)
        co_await engine::NextFrame();
    if (!request->isDone()) request->Abort();
    const bool ok = request->result() == engine::HttpRequest::Result::Success;
    callback(ok, ok ? request->text() : kEmpty);
}

std::vector<LeaderboardParams> LeaderboardManager::ParseRows(std::string_view text) {
    std::vector<LeaderboardParams> rows;
    ForEachLine(text, [&](std::string_view line) {
        LeaderboardParams row;
        if (ParseRow(line, row)) rows.push_back(std::move(row));
    });
    return rows;
}

std::string LeaderboardManager::AddPipeUrl(const std::string& setLeaderboardDataUrl,
                                           const std::string& username, int level) {
    // Levels start at 1; a negative stored value would put a sign in the path.
    return setLeaderboardDataUrl + "/add-pipe/" + engine::EscapeURL(username) + "/" +
           std::to_string(std::max(level, 0));
}

}  // namespace Tindrel
