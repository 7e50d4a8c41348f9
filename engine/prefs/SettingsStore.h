#pragma once

#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The persistent key-value store of integers and strings the game keeps its progress in: one SQLite
// file. Reads come from a copy in memory loaded at open, so reading every frame touches no disk; every
// write is committed (WAL, synchronous FULL) before Set returns, so a killed process keeps it.
// An unusable file is moved aside and a fresh one started; a failed write is reported and play goes on.
// Main thread only.
class SettingsStore {
public:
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

    // The store the game uses; the application sets it at start, tests set their own.
    static SettingsStore* Current() { return current_; }
    static void SetCurrent(SettingsStore* store) { current_ = store; }

private:
    using Value = std::variant<int, std::string>;

    // Opens, checks and loads the file; false with the reason when it cannot be used.
    bool Open(std::string& reason, bool& transient);
    void Close();
    void MoveAside(const std::string& reason);
    // Runs a bound write and resets it; reports the first failure of a run of failures.
    void Commit(sqlite3_stmt* statement, const char* what, const std::string* key);
    // With TINDREL_TRACE_SETTINGS=1 every write is told on stderr as it starts and once it is on disk,
    // with the frame it happened in, so a test that kills the game knows what was under way.
    void Trace(const char* step, const std::string& key, const std::string& value = {}) const;

    std::string path_;
    std::unordered_map<std::string, Value> values_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    bool failing_ = false;
    bool trace_ = false;

    static inline SettingsStore* current_ = nullptr;
};

}  // namespace engine
