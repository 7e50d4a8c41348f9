#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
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
#include "src/model/PlayerPrefsKeys.h"

// Stops the whole-game pilot at chosen moments of a claim, an unlock, an upgrade and a completed level
// (during their writes and during the count-up on screen that follows), with SIGKILL or with SIGTERM or
// SIGINT, which the game answers by finishing its frame and exiting cleanly, then opens what it left.
// The game tells every settings write on stderr as it starts and once it is committed
// (TINDREL_TRACE_SETTINGS=1; the writes of one batch all start before the first is told committed), so
// the test knows exactly what was under way: each stored value must be the last one committed or the one
// being written when the kill came; an operation's keys must hold all of its values or none (else it is half
// done); a committed operation, and after a clean stop every operation begun, must be kept whole (else it is
// lost).

namespace fs = std::filesystem;
using Tindrel::PlayerPrefsKeys;

namespace {

constexpr int kRuns = 5;
// A purchase's or a claim's count-up on screen: at most 0.25 s of delay and 0.25 s of counting at 60
// frames a second, with room.
constexpr int kCountFrames = 30;

enum class Step { Set, Saved };

struct Event {
    int frame = 0;
    Step step = Step::Set;
    bool erase = false;  // "delete"/"deleted"
    std::string key;
    std::string value;  // as written: digits, or a quoted string
    double seconds = 0;
};

std::vector<Event> ParseTrace(const std::vector<GameProcess::Line>& lines) {
    static const std::map<std::string, std::pair<Step, bool>> kSteps = {{"set", {Step::Set, false}},
                                                                        {"delete", {Step::Set, true}},
                                                                        {"saved", {Step::Saved, false}},
                                                                        {"deleted", {Step::Saved, true}}};
    std::vector<Event> events;
    for (const auto& line : lines) {
        char step[16] = {};
        int frame = 0, used = 0;
        if (std::sscanf(line.text.c_str(), "settings: frame %d %15s%n", &frame, step, &used) != 2) continue;
        const auto found = kSteps.find(step);
        if (found == kSteps.end()) continue;
        Event e;
        e.frame = frame;
        e.seconds = line.seconds;
        e.step = found->second.first;
        e.erase = found->second.second;
        const std::string rest = line.text.substr(std::min(line.text.size(), static_cast<size_t>(used) + 1));
        const size_t eq = rest.find('=');
        e.key = rest.substr(0, eq);
        if (eq != std::string::npos) e.value = rest.substr(eq + 1);
        events.push_back(std::move(e));
    }
    return events;
}

// The claim time is the wall clock's, so only its presence is the same from one session to the next.
bool SameStep(const Event& a, const Event& b) {
    return a.step == b.step && a.erase == b.erase && a.key == b.key &&
           (a.value == b.value || a.key == PlayerPrefsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD);
}

enum class Kind { Claim, DailyClaim, Unlock, Upgrade, CompletedLevel };
const char* const kKindNames[] = {"claim", "daily claim", "unlock", "upgrade", "completed level"};
constexpr size_t kKinds = 5;

using Value = std::optional<std::string>;  // none: no such key

// One commit of the reference session: a run of writes begun (one, or a batch's) and the run of their
// "saved" lines; `commit` is the first of those, told once the commit is on disk.
struct Operation {
    Kind kind;
    size_t first, commit, last;
    std::map<std::string, Value> after, before;
};

// The roster's names; `priced` only those that must be bought.
std::set<std::string> RosterNames(bool priced) {
    std::ifstream in(std::string(TINDREL_SOURCE_ASSETS) + "/CharacterRoster.json");
    const nlohmann::json roster = nlohmann::json::parse(in);
    std::set<std::string> names;
    for (const auto& c : roster.at("characters"))
        if (!priced || c.value("priceToUnlock", 0) > 0)
            names.insert(c.at("characterName").get<std::string>());
    return names;
}

std::optional<Kind> KindOf(const std::map<std::string, Value>& keys, int frame,
                           const std::set<std::string>& priced) {
    if (keys.count(PlayerPrefsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD)) return Kind::DailyClaim;
    for (const auto& [key, value] : keys) {
        if (key.starts_with(PlayerPrefsKeys::PPK_CHARACTER_LEVEL)) return Kind::Upgrade;
        if (priced.count(key) && value == "1") return Kind::Unlock;
    }
    if (keys.size() != 1) return std::nullopt;
    // The first level, stored as the game starts, is not a completed one.
    if (keys.count(PlayerPrefsKeys::PPK_SAVED_LEVEL) && frame > 0) return Kind::CompletedLevel;
    if (keys.count(PlayerPrefsKeys::PPK_TOTAL_COINS)) return Kind::Claim;
    return std::nullopt;
}

std::vector<Operation> FindOperations(const std::vector<Event>& events,
                                      const std::map<std::string, int>& initial,
                                      const std::set<std::string>& priced) {
    std::map<std::string, Value> committed;
    for (const auto& [key, value] : initial) committed[key] = std::to_string(value);
    std::vector<Operation> ops;
    for (size_t i = 0; i < events.size();) {
        if (events[i].step != Step::Set) {
            ++i;
            continue;
        }
        std::map<std::string, Value> keys;
        size_t commit = i;
        for (; commit < events.size() && events[commit].step == Step::Set; ++commit)
            keys[events[commit].key] = events[commit].erase ? Value() : Value(events[commit].value);
        if (commit >= events.size()) break;  // the session's end: nothing is cut short there
        size_t last = commit;
        while (last + 1 < events.size() && events[last + 1].step == Step::Saved) ++last;
        std::map<std::string, Value> before;
        for (const auto& [key, value] : keys) before[key] = committed.count(key) ? committed[key] : Value();
        if (const std::optional<Kind> kind = KindOf(keys, events[i].frame, priced))
            ops.push_back({*kind, i, commit, last, keys, before});
        for (const auto& [key, value] : keys) committed[key] = value;
        i = last + 1;
    }
    return ops;
}

Value Stored(const engine::SettingsStore& store, const std::string& key) {
    if (!store.HasKey(key)) return std::nullopt;
    const std::string text = store.GetString(key, "\x01");
    return text == "\x01" ? std::to_string(store.GetInt(key)) : "\"" + text + "\"";
}

// The claim time differs from the reference's: its presence is what counts.
bool Matches(const std::string& key, const Value& stored, const Value& expected) {
    if (key == PlayerPrefsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD)
        return stored.has_value() == expected.has_value();
    return stored == expected;
}

struct Case {
    const char* name;
    int seed;
    bool allUnlocked;  // every character owned, so the pilot upgrades instead of unlocking
};

// SIGKILL three times in five; SIGTERM and SIGINT once each.
constexpr int kSignals[] = {SIGKILL, SIGKILL, SIGTERM, SIGKILL, SIGINT};
constexpr size_t kSignalKinds = 3;
size_t SignalIndex(int signal) { return signal == SIGKILL ? 0 : signal == SIGTERM ? 1 : 2; }
const char* const kSignalNames[] = {"SIGKILL", "SIGTERM", "SIGINT"};

struct Tally {
    int sent[kSignalKinds] = {};
    int during[kKinds][kSignalKinds] = {};
    int halfDone[kKinds] = {};
    int lost[kKinds] = {};
};

class Durability : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        base_ = fs::temp_directory_path() /
                ("tindrel-durability-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(base_);
        fs::create_directories(base_);
        roster_ = RosterNames(false);
        priced_ = RosterNames(true);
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

    // Checks the store a stopped session left against what its trace says was committed; a clean stop
    // leaves nothing under way.
    void CheckStore(const engine::SettingsStore& store, const fs::path& folder,
                    const std::vector<Event>& events, bool clean) {
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();

        // What each key may hold: its last committed value, and the one being written, if any.
        struct Allowed {
            Value committed, pending;
            bool pendingSet = false;
        };
        std::map<std::string, Allowed> allowed;
        for (const auto& [key, value] : Initial()) allowed[key].committed = std::to_string(value);
        for (const Event& e : events) {
            Allowed& a = allowed[e.key];
            if (e.step == Step::Set) {
                a.pending = e.erase ? Value() : Value(e.value);
                a.pendingSet = true;
            } else if (e.step == Step::Saved) {
                a.committed = a.pending;
                a.pendingSet = false;
            }
        }
        for (const auto& [key, a] : allowed) {
            const Value stored = Stored(store, key);
            const bool ok = stored == a.committed || (a.pendingSet && stored == a.pending);
            EXPECT_TRUE(ok) << key << " holds " << stored.value_or("nothing") << ", committed "
                            << a.committed.value_or("nothing") << ", being written "
                            << (a.pendingSet ? a.pending.value_or("nothing") : "none");
            EXPECT_FALSE(clean && a.pendingSet) << key << " was still being written after a clean stop";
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

    fs::path base_;
    std::set<std::string> roster_, priced_;
};

int KillsPerCase() {
    if (const char* env = std::getenv("TINDREL_DURABILITY_KILLS")) return std::max(1, std::atoi(env));
#if defined(__SANITIZE_ADDRESS__)
    return 4;  // the sanitizer build plays about ten times slower
#else
    return 10;  // a quarter of a minute; the structural checks above catch a regression on their own
#endif
}

TEST_P(Durability, AStoppedGameKeepsEveryClaimPurchaseAndLevelWholeOrNotAtAll) {
    const std::vector<std::string> env{"TINDREL_TRACE_SETTINGS=1"};

    // The whole session once, unharmed: the map of what happens when.
    const fs::path refFolder = Prepare("reference");
    GameProcess reference(Args(refFolder), env);
    reference.Drain();
    ASSERT_EQ(reference.Wait(), 0);
    const std::vector<Event> events = ParseTrace(reference.lines);
    const std::vector<Operation> ops = FindOperations(events, Initial(), priced_);
    ASSERT_FALSE(ops.empty());
    const double session = reference.Elapsed();

    // By design, not by luck: every purchase and daily claim stores its purse in its own commit, and
    // the purse is written once per operation, never counted into the store a frame at a time.
    std::vector<std::vector<const Operation*>> byKind(kKinds);
    int lastPurseFrame = -kCountFrames - 1;
    for (const Operation& op : ops) {
        byKind[size_t(op.kind)].push_back(&op);
        if (op.kind != Kind::CompletedLevel) {
            EXPECT_TRUE(op.after.count(PlayerPrefsKeys::PPK_TOTAL_COINS))
                << kKindNames[size_t(op.kind)] << " at event " << op.first << " commits without its coins";
        }
    }
    for (const Event& e : events) {
        if (e.step != Step::Set || e.key != PlayerPrefsKeys::PPK_TOTAL_COINS) continue;
        EXPECT_GT(e.frame - lastPurseFrame, kCountFrames) << "the purse is counted into the store";
        lastPurseFrame = e.frame;
    }
    // Wall time of a count-up here: the headless game runs as fast as it can.
    const double perFrame = (events.back().seconds - events.front().seconds) /
                            std::max(1, events.back().frame - events.front().frame);
    const double countUp = kCountFrames * perFrame;

    std::mt19937 random(static_cast<unsigned>(GetParam().seed) * 7919u + GetParam().allUnlocked);
    const auto draw = [&random](double low, double high) {
        return std::uniform_real_distribution<double>(low, std::max(low, high))(random);
    };
    std::vector<size_t> kinds;
    for (size_t k = 0; k < kKinds; ++k)
        if (!byKind[k].empty()) kinds.push_back(k);
    Tally tally;
    const int kills = KillsPerCase();
    for (int kill = 0; kill < kills; ++kill) {
        const int signal =
            kSignals[std::uniform_int_distribution<size_t>(0, std::size(kSignals) - 1)(random)];
        const bool clean = signal != SIGKILL;
        // Most stops aim at an operation (kinds in turn): a moment after one of its events, or in the
        // count-up after it, drawn from the time to the next event. A few land anywhere in the session
        // once it has started (a clean stop before the game's handlers exist is no stop we promise).
        const Operation* target = nullptr;
        size_t after = 0;
        double wait = draw(0, session);
        if (kill % 6 != 5 && !kinds.empty()) {
            const auto& list = byKind[kinds[size_t(kill) % kinds.size()]];
            target = list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(random)];
            after = random() % 2 ? target->last
                                 : std::uniform_int_distribution<size_t>(target->first, target->last)(random);
            const double gap =
                after + 1 < events.size() ? events[after + 1].seconds - events[after].seconds : 0;
            wait = draw(0, std::min(gap, countUp));
        }
        const fs::path folder = Prepare("kill");
        GameProcess game(Args(folder), env);
        bool open = true;
        while (open && game.lines.size() <= after) open = game.Poll(1.0);
        wait += target ? game.Elapsed() : 0;
        while (open && game.Elapsed() < wait) open = game.Poll(std::max(wait - game.Elapsed(), 0.0));
        game.Signal(signal);
        game.Drain();
        const int status = game.Wait();
        ++tally.sent[SignalIndex(signal)];
        const std::vector<Event> seen = ParseTrace(game.lines);
        SCOPED_TRACE(std::string(kSignalNames[SignalIndex(signal)]) + " " + std::to_string(kill) + " after " +
                     std::to_string(seen.size()) + " events");
        if (clean) {
            EXPECT_EQ(status, 0) << "a clean stop exits cleanly";
        }

        // The same seed plays the same session, so what this one wrote is where the reference began.
        ASSERT_LE(seen.size(), events.size());
        for (size_t i = 0; i < seen.size(); ++i)
            ASSERT_TRUE(SameStep(seen[i], events[i])) << "event " << i << " differs";

        testing::internal::CaptureStderr();
        const engine::SettingsStore store((folder / "settings.db").string());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the store did not open cleanly";
        CheckStore(store, folder, seen, clean);

        std::map<std::string, size_t> lastSet;  // where each key was last written
        for (size_t i = 0; i < seen.size(); ++i)
            if (seen[i].step == Step::Set) lastSet[seen[i].key] = i;
        for (const Operation& op : ops) {
            if (op.first >= seen.size()) continue;  // not begun
            size_t whole = 0, none = 0;
            for (const auto& [key, value] : op.after) {
                if (lastSet[key] > op.last) continue;  // a later operation wrote it again
                const Value stored = Stored(store, key);
                const bool isAfter = Matches(key, stored, value),
                           isBefore = Matches(key, stored, op.before.at(key));
                whole += isAfter && !isBefore;
                none += isBefore && !isAfter;
            }
            const bool kept = clean || seen.size() > op.commit;
            if (whole > 0 && none > 0) ++tally.halfDone[size_t(op.kind)];
            if (kept && none > 0) ++tally.lost[size_t(op.kind)];
            // Under way: begun, and nothing after it had begun.
            if (&op == target && seen.size() <= op.last + 1)
                ++tally.during[size_t(op.kind)][SignalIndex(signal)];
        }
        if (HasFatalFailure() || testing::Test::HasFailure()) break;
    }

    // The figures: how long each operation's window is, and how often the stops met it.
    std::printf("durability %s: %d SIGKILL, %d SIGTERM, %d SIGINT in a %.2f s session\n", GetParam().name,
                tally.sent[0], tally.sent[1], tally.sent[2], session);
    for (size_t k = 0; k < kKinds; ++k) {
        if (byKind[k].empty()) continue;
        double wall = 0;
        for (const Operation* op : byKind[k])
            wall = std::max(wall, events[op->last].seconds - events[op->first].seconds);
        std::printf(
            "  %-16s x%zu: commit up to %.2f ms, count-up %.1f ms; stopped during by SIGKILL %d, SIGTERM %d, "
            "SIGINT "
            "%d; half done %d, lost %d\n",
            kKindNames[k], byKind[k].size(), wall * 1000, countUp * 1000, tally.during[k][0],
            tally.during[k][1], tally.during[k][2], tally.halfDone[k], tally.lost[k]);
        EXPECT_EQ(tally.halfDone[k], 0) << kKindNames[k];
        EXPECT_EQ(tally.lost[k], 0) << kKindNames[k];
    }
}

INSTANTIATE_TEST_SUITE_P(Sessions, Durability,
                         testing::Values(Case{"UnlocksA", 17, false}, Case{"UnlocksB", 1, false},
                                         Case{"UpgradesA", 17, true}, Case{"UpgradesB", 1, true}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
