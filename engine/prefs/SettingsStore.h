#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "engine/prefs/StorageProblem.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The persistent key-value store of integers and strings the game keeps its progress in: one SQLite
// file. Reads come from a copy in memory loaded at open, so reading every frame touches no disk; while
// the file can be written, every write is committed (WAL, synchronous FULL) before Set returns, so a
// killed process keeps it.
// Only a damaged file (not a database, or one failing its integrity check) is moved aside and a fresh
// one started. Anything else that stops a write (a full disk, an I/O error, a lock, no permission, a
// read-only folder, a newer file format) leaves the file as it is: the session keeps the values it
// could read, keeps its changes pending and writes them once the cause goes away (RetryIfDue), and
// Problem() tells what to show the player. Main thread only.
class SettingsStore {
public:
    using Value = std::variant<int, std::string>;
    using Values = std::unordered_map<std::string, Value>;

    // Opens or creates the database file, creating its folder when missing.
    explicit SettingsStore(const std::string& path);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    ~SettingsStore();

    // A key stored with the other type answers the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    const std::string& path() const { return path_; }
    // Every stored key with its value, in key order (what a replay starts from).
    std::vector<std::pair<std::string, Value>> Entries() const;

    // Changes that belong together: every Set and Delete made while a Batch lives reaches the file in
    // one transaction when the outermost Batch ends (or its Commit is called), or none of them does.
    // Reads see each change at once. A null store makes a Batch that does nothing.
    class Batch {
    public:
        explicit Batch(SettingsStore* store);
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        ~Batch();
        // Ends the batch now; true when nothing is left pending, that is the changes are on disk.
        // An inner batch's Commit leaves the writing to the outermost one.
        bool Commit();

    private:
        SettingsStore* store_;
    };

    // Why progress cannot be saved right now (StorageProblem::Cause::None when it can).
    const StorageProblem& Problem() const { return problem_; }
    // Changes this session made that are not on disk yet.
    size_t PendingCount() const { return pending_.size() + (pendingClear_ ? 1 : 0); }
    // Writes the pending changes now (reopening the file when it could not be opened); true when
    // nothing is left pending and the file is open for writing.
    bool Flush();
    // Flush, but only while something is not saved and the last try is a few seconds old, with a
    // short wait for a lock: cheap enough to call every frame.
    void RetryIfDue();
    // Every value the file itself holds, read through a connection of its own; false with the reason
    // when the file cannot be read.
    bool ReadBack(Values& values, std::string& reason) const;

    // The store the game uses; the application sets it at start, tests set their own.
    static SettingsStore* Current() { return current_; }
    static void SetCurrent(SettingsStore* store) { current_ = store; }
    // Whether stores opened afterwards trace their writes (see Trace); the application decides.
    static void TraceWrites(bool on) { traceWrites_ = on; }

    // Seconds between two tries while changes are pending.
    static constexpr double kRetrySeconds = 3.0;

private:
    struct Failure {
        bool loaded = false;  // the values were read before the failure
        int code = 0;
        int systemErrno = 0;
        std::string message;
    };

    // Opens, checks and loads the file read-write into db_.
    bool Open(Values& loaded, Failure& failure);
    // Loads what a file that cannot be opened for writing holds; false when it cannot be read either.
    bool LoadReadOnly(Values& loaded, Failure& failure) const;
    // Opens the file for writing after a failed start, taking over what it holds.
    bool Reopen();
    void Adopt(Values& loaded);
    void Close();
    void MoveAside(const std::string& reason);
    // Runs every pending change in one transaction.
    bool WritePending(Failure& failure);
    void Changed(const std::string& key);
    // While saving fails: whether the last try is old enough for another.
    bool RetryDue() const;
    void Failed(const Failure& failure);
    void Recovered();
    // With TraceWrites(true) every write is told on stderr as it starts and once it is on disk
    // (or failed, with the reason), with the frame it happened in, so a test that kills the game knows
    // what was under way.
    void Trace(const char* step, const std::string& key, const std::string& value = {}) const;

    std::string path_;
    Values values_;
    std::unordered_set<std::string> pending_;
    bool pendingClear_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    // Whether values_ started from what the file holds; a file that could not be read is never written
    // over with a session's values that began from defaults.
    bool baselineRead_ = false;
    bool fileMovedAsideFailed_ = false;
    int batchDepth_ = 0;
    double lastTry_ = 0;
    StorageProblem problem_;
    unsigned reportedCauses_ = 0;
    unsigned recoveredCauses_ = 0;
    // Long enough to ride out another connection's checkpoint, short enough not to freeze a frame for long.
    static constexpr int kBusyTimeoutMs = 1000;
    int busyTimeoutMs_ = kBusyTimeoutMs;
    bool trace_ = false;

    static inline SettingsStore* current_ = nullptr;
    static inline bool traceWrites_ = false;
};

}  // namespace engine
