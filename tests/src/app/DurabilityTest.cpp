#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "engine/prefs/SettingsStore.h"
#include "src/run/PlayerPrefsKeys.h"

// Kills the whole-game pilot with SIGKILL at chosen moments of a claim, an unlock, an upgrade and a
// completed level, then opens what it left. The game tells every settings write on stderr as it starts
// and once it is committed (TINDREL_TRACE_SETTINGS=1), so the test knows exactly what was under way:
// each stored value must be the last one committed, or the one being written when the kill came.

namespace fs = std::filesystem;
using Tindrel::PlayerPrefsKeys;

namespace {

constexpr int kRuns = 5;
// A purchase's or a daily claim's coins start counting this soon after its first write (0.15 s and
// 0.25 s of delay at 60 frames a second, with room).
constexpr int kMaxCoinDelayFrames = 30;

struct Event {
    int frame = 0;
    bool committed = false;  // "saved"/"deleted" rather than "set"/"delete"
    bool erase = false;
    std::string key;
    std::string value;  // as written: digits, or a quoted string
    double seconds = 0;
};

std::vector<Event> ParseTrace(const std::vector<GameProcess::Line>& lines) {
    std::vector<Event> events;
    for (const auto& line : lines) {
        char step[16] = {};
        int frame = 0, used = 0;
        if (std::sscanf(line.text.c_str(), "settings: frame %d %15s %n", &frame, step, &used) != 2) continue;
        Event e;
        e.frame = frame;
        e.seconds = line.seconds;
        const std::string s = step;
        e.committed = s == "saved" || s == "deleted";
        e.erase = s == "delete" || s == "deleted";
        const std::string rest = line.text.substr(static_cast<size_t>(used));
        const size_t eq = rest.find('=');
        e.key = rest.substr(0, eq);
        if (eq != std::string::npos) e.value = rest.substr(eq + 1);
        events.push_back(std::move(e));
    }
    return events;
}

// The claim time is the wall clock's, so only its presence is the same from one session to the next.
bool SameStep(const Event& a, const Event& b) {
    return a.committed == b.committed && a.erase == b.erase && a.key == b.key &&
           (a.value == b.value || a.key == PlayerPrefsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD);
}

enum class Kind { Claim, DailyClaim, Unlock, Upgrade, CompletedLevel };
const char* const kKindNames[] = {"claim count-up", "daily claim", "unlock", "upgrade", "completed level"};
constexpr size_t kKinds = 5;

// One operation of the reference session: from the event that starts it to the commit that ends it.
// A purchase and a daily claim end with the last step of their coin count; a completed level is its
// one write.
struct Operation {
    Kind kind;
    size_t first, last;
};

std::vector<std::string> RosterNames() {
    std::ifstream in(std::string(TINDREL_SOURCE_ASSETS) + "/CharacterRoster.json");
    const nlohmann::json roster = nlohmann::json::parse(in);
    std::vector<std::string> names;
    for (const auto& c : roster.at("characters")) names.push_back(c.at("characterName"));
    return names;
}

// The commit closing the run of coin writes on consecutive frames that starts at or after `from`: the
// count of a purchase or a claim writes the purse once a frame.
std::optional<size_t> EndOfCoinCount(const std::vector<Event>& events, size_t from) {
    size_t i = from;
    while (i < events.size() && events[i].key != PlayerPrefsKeys::PPK_TOTAL_COINS) ++i;
    if (i == events.size()) return std::nullopt;
    size_t last = i;
    for (size_t j = i + 1; j < events.size() && events[j].frame <= events[last].frame + 1; ++j)
        if (events[j].key == PlayerPrefsKeys::PPK_TOTAL_COINS) last = j;
    return last;
}

std::vector<Operation> FindOperations(const std::vector<Event>& events, const std::set<std::string>& roster) {
    std::vector<Operation> ops;
    std::vector<bool> owned(events.size(), false);
    for (size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        if (e.committed) continue;
        std::optional<Kind> kind;
        if (e.key == PlayerPrefsKeys::PPK_SAVED_LEVEL && e.frame > 0) kind = Kind::CompletedLevel;
        if (roster.count(e.key) && e.value == "1") kind = Kind::Unlock;
        if (e.key.starts_with(PlayerPrefsKeys::PPK_CHARACTER_LEVEL)) kind = Kind::Upgrade;
        if (e.key == PlayerPrefsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD) kind = Kind::DailyClaim;
        if (!kind) continue;
        size_t last = i + 1;  // the commit of this write
        if (*kind != Kind::CompletedLevel) {
            // Its coins follow within a fraction of a second; the free tank's flag, written when the
            // showroom opens, has none.
            const std::optional<size_t> end = EndOfCoinCount(events, i + 1);
            if (!end) continue;
            size_t count = i + 1;
            while (events[count].key != PlayerPrefsKeys::PPK_TOTAL_COINS) ++count;
            if (events[count].frame > e.frame + kMaxCoinDelayFrames) continue;
            last = *end;
            for (size_t j = i; j <= last; ++j)
                if (events[j].key == PlayerPrefsKeys::PPK_TOTAL_COINS) owned[j] = true;
        }
        ops.push_back({*kind, i, last});
    }
    // The coin counts no purchase or daily claim started: the end screen's claim and its doubling.
    for (size_t i = 0; i < events.size(); ++i) {
        if (owned[i] || events[i].committed || events[i].key != PlayerPrefsKeys::PPK_TOTAL_COINS) continue;
        const size_t last = *EndOfCoinCount(events, i);
        for (size_t j = i; j <= last; ++j) owned[j] = true;
        ops.push_back({Kind::Claim, i, last});
    }
    return ops;
}

struct Case {
    const char* name;
    int seed;
    bool allUnlocked;  // every character owned, so the pilot upgrades instead of unlocking
};

struct Tally {
    int kills = 0;
    int during[kKinds] = {};
    int halfDone[kKinds] = {};
};

class Durability : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        base_ = fs::temp_directory_path() /
                ("tindrel-durability-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(base_);
        fs::create_directories(base_);
        for (const std::string& name : RosterNames()) roster_.insert(name);
    }
    void TearDown() override { fs::remove_all(base_); }

    // The data folder every session starts from: a rich purse, so the pilot buys early.
    fs::path Prepare(const std::string& name) {
        const fs::path folder = base_ / name;
        fs::remove_all(folder);
        engine::SettingsStore store((folder / "settings.db").string());
        for (const auto& [key, value] : Initial()) store.SetInt(key, value);
        return folder;
    }
    std::map<std::string, int> Initial() const {
        std::map<std::string, int> values{{PlayerPrefsKeys::PPK_TOTAL_COINS, 5000}};
        if (GetParam().allUnlocked)
            for (const std::string& name : roster_) values[name] = 1;
        return values;
    }

    std::vector<std::string> Args(const fs::path& folder) const {
        return {"--headless",          "--autoplay",   "--runs",
                std::to_string(kRuns), "--seed",       std::to_string(GetParam().seed),
                "--data-dir",          folder.string()};
    }

    // Checks the store a killed session left against what its trace says was committed.
    void CheckStore(const fs::path& folder, const std::vector<Event>& events, int kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + " after " + std::to_string(events.size()) + " events");
        testing::internal::CaptureStderr();
        const engine::SettingsStore store((folder / "settings.db").string());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the store did not open cleanly";
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();

        // What each key may hold: its last committed value, and the one being written, if any.
        struct Allowed {
            std::optional<std::string> committed, pending;
            bool pendingSet = false;
        };
        std::map<std::string, Allowed> allowed;
        for (const auto& [key, value] : Initial()) allowed[key].committed = std::to_string(value);
        std::map<std::string, std::string> started;
        for (const Event& e : events) {
            Allowed& a = allowed[e.key];
            if (!e.committed) {
                a.pending = e.erase ? std::nullopt : std::optional<std::string>(e.value);
                a.pendingSet = true;
            } else {
                a.committed = a.pending;
                a.pendingSet = false;
            }
        }
        for (const auto& [key, a] : allowed) {
            std::optional<std::string> stored;
            if (store.HasKey(key)) {
                const std::string text = store.GetString(key, "\x01");
                stored = text == "\x01" ? std::to_string(store.GetInt(key)) : "\"" + text + "\"";
            }
            const bool ok = stored == a.committed || (a.pendingSet && stored == a.pending);
            EXPECT_TRUE(ok) << key << " holds " << stored.value_or("nothing") << ", committed "
                            << a.committed.value_or("nothing") << ", being written "
                            << (a.pendingSet ? a.pending.value_or("nothing") : "none");
        }
        // Whole and in range, whatever the moment.
        EXPECT_GE(store.GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 1), 1);
        const int coins = store.GetInt(PlayerPrefsKeys::PPK_TOTAL_COINS, 0);
        EXPECT_TRUE(coins >= 0 && coins <= 1000000) << coins;
        for (const std::string& name : roster_) {
            const int flag = store.GetInt(name, 0);
            EXPECT_TRUE(flag == 0 || flag == 1) << name << " " << flag;
            EXPECT_GE(store.GetInt(PlayerPrefsKeys::CharacterLevelKey(name), 1), 1) << name;
        }
    }

    // Whether the store shows the operation's first write but not the end of its coin count.
    bool HalfDone(const Operation& op, const std::vector<Event>& reference, const fs::path& folder) const {
        if (op.kind == Kind::CompletedLevel) return false;  // one write: whole or not there
        const engine::SettingsStore store((folder / "settings.db").string());
        const int coins = store.GetInt(PlayerPrefsKeys::PPK_TOTAL_COINS, -1);
        const int final = std::stoi(reference[op.last - 1].value);
        if (coins == final) return false;
        const Event& start = reference[op.first];
        switch (op.kind) {
            case Kind::Claim: {
                int before = Initial().at(PlayerPrefsKeys::PPK_TOTAL_COINS);
                for (size_t i = 0; i < op.first; ++i)
                    if (reference[i].key == PlayerPrefsKeys::PPK_TOTAL_COINS && !reference[i].committed)
                        before = std::stoi(reference[i].value);
                return coins != before;
            }
            case Kind::DailyClaim:
                return store.HasKey(start.key);  // the prepared store has no claim
            default:
                return store.GetInt(start.key, -1) == std::stoi(start.value);
        }
    }

    fs::path base_;
    std::set<std::string> roster_;
};

int KillsPerCase() {
    if (const char* env = std::getenv("TINDREL_DURABILITY_KILLS")) return std::max(1, std::atoi(env));
#if defined(__SANITIZE_ADDRESS__)
    return 4;  // the sanitizer build plays about ten times slower
#else
    return 60;
#endif
}

TEST_P(Durability, AKilledGameLeavesEveryValueWholeAndEachWriteOnceOrNotAtAll) {
    const std::vector<std::string> env{"TINDREL_TRACE_SETTINGS=1"};

    // The whole session once, unharmed: the map of what happens when.
    const fs::path refFolder = Prepare("reference");
    GameProcess reference(Args(refFolder), env);
    reference.Drain();
    ASSERT_EQ(reference.Wait(), 0);
    const std::vector<Event> events = ParseTrace(reference.lines);
    const std::vector<Operation> ops = FindOperations(events, roster_);
    ASSERT_FALSE(ops.empty());
    const double session = reference.Elapsed();

    std::vector<std::vector<const Operation*>> byKind(kKinds);
    for (const Operation& op : ops) byKind[size_t(op.kind)].push_back(&op);

    std::mt19937 random(static_cast<unsigned>(GetParam().seed) * 7919u + GetParam().allUnlocked);
    Tally tally;
    const int kills = KillsPerCase();
    for (int kill = 0; kill < kills; ++kill) {
        // Most kills aim at an operation (kinds in turn): a moment after one of its events, drawn from
        // the time to its next event. A few land anywhere in the session.
        std::optional<size_t> after;
        double wait = std::uniform_real_distribution<double>(0.05, session)(random);
        std::vector<size_t> kinds;
        for (size_t k = 0; k < kKinds; ++k)
            if (!byKind[k].empty()) kinds.push_back(k);
        if (kill % 5 != 4 && !kinds.empty()) {
            const auto& list = byKind[kinds[size_t(kill) % kinds.size()]];
            const Operation& op = *list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(random)];
            after = std::uniform_int_distribution<size_t>(op.first, op.last)(random);
            const double gap =
                *after + 1 < events.size() ? events[*after + 1].seconds - events[*after].seconds : 0;
            wait = std::uniform_real_distribution<double>(0, std::clamp(gap, 0.0, 0.01))(random);
        }
        const fs::path folder = Prepare("kill");
        GameProcess game(Args(folder), env);
        bool open = true;
        if (after) {
            while (open && game.lines.size() <= *after) open = game.Poll(1.0);
            wait += game.Elapsed();
        }
        while (open && game.Elapsed() < wait) open = game.Poll(std::max(wait - game.Elapsed(), 0.0));
        game.Kill();
        game.Drain();
        game.Wait();
        const std::vector<Event> seen = ParseTrace(game.lines);
        ++tally.kills;

        // The same seed plays the same session, so what this one wrote is where the reference began.
        ASSERT_LE(seen.size(), events.size());
        for (size_t i = 0; i < seen.size(); ++i)
            ASSERT_TRUE(SameStep(seen[i], events[i])) << "kill " << kill << ": event " << i << " differs";

        CheckStore(folder, seen, kill);
        if (HasFatalFailure() || testing::Test::HasFailure()) break;

        for (const Operation& op : ops) {
            if (!(op.first < seen.size() && op.last >= seen.size())) continue;
            ++tally.during[size_t(op.kind)];
            if (HalfDone(op, events, folder)) ++tally.halfDone[size_t(op.kind)];
        }
    }

    // The figures: how long each operation's window is, and how often the kills met it.
    std::printf("durability %s: %d kills in a %.2f s session\n", GetParam().name, tally.kills, session);
    for (size_t k = 0; k < kKinds; ++k) {
        if (byKind[k].empty()) continue;
        int frames = 0;
        double wall = 0;
        for (const Operation* op : byKind[k]) {
            frames = std::max(frames, events[op->last].frame - events[op->first].frame);
            wall = std::max(wall, events[op->last].seconds - events[op->first].seconds);
        }
        std::printf(
            "  %-16s x%zu: window up to %d frames (%.2f s of game time, %.1f ms here); killed during: %d,"
            " left half done: %d\n",
            kKindNames[k], byKind[k].size(), frames, frames / 60.0, wall * 1000, tally.during[k],
            tally.halfDone[k]);
    }
}

INSTANTIATE_TEST_SUITE_P(Sessions, Durability,
                         testing::Values(Case{"UnlocksA", 17, false}, Case{"UnlocksB", 1, false},
                                         Case{"UpgradesA", 17, true}, Case{"UpgradesB", 1, true}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
