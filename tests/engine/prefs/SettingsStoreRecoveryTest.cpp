#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "StoreFiles.h"
#include "TempFolder.h"
#include "engine/prefs/SettingsStore.h"

namespace {

using engine::SettingsStore;
using Files = StoreFiles;
namespace fs = std::filesystem;

void Exec(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

void MakeGarbage(const std::string& path) {
    std::mt19937 random(1234);
    std::string bytes(8192, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    Files::WriteBytes(path, bytes);
}

// A real store cut in half, as a crashed copy or a full disk might leave it.
void MakeTruncated(const std::string& path) {
    {
        SettingsStore store(path);
        for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    fs::resize_file(path, fs::file_size(path) / 2);
}

void MakeHeaderOnly(const std::string& path) {
    MakeTruncated(path);
    fs::resize_file(path, 60);
}

// SQLite, but a table of the same name we cannot write our way.
void MakeForeignSchema(const std::string& path) {
    Exec(path, "CREATE TABLE settings(a, b, c); INSERT INTO settings VALUES(1, 2, 3);");
}

void MakeKeylessSchema(const std::string& path) {
    Exec(path, "CREATE TABLE settings(key TEXT, value); INSERT INTO settings VALUES('k', 1);");
}

// Rows whose order in the table's page disagrees with their keys (two cell pointers swapped, as a fuzzer
// found): every row still reads, but a write or a delete by key misses the row it should replace.
void MakeRowsOutOfKeyOrder(const std::string& path) {
    Exec(path,
         "PRAGMA page_size=512; CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
         "INSERT INTO settings VALUES('a', 1), ('b', 2), ('c', 3);");
    std::string bytes = Files::ReadBytes(path);
    ASSERT_EQ(bytes.size(), 1024u);
    // Page 2 is the table's only page: an 8-byte header, then one 2-byte pointer per row.
    std::swap_ranges(bytes.begin() + 520, bytes.begin() + 522, bytes.begin() + 522);
    Files::WriteBytes(path, bytes);
}

// A damaged schema page on which SQLite runs out of memory at every open (a fuzzer's find, kept as found).
void MakeSchemaOutOfMemory(const std::string& path) {
    fs::copy_file(
        fs::path(TINDREL_SOURCE_ASSETS).parent_path() / "tests/engine/prefs/data/schema-out-of-memory.db",
        path);
}

struct BadFile {
    const char* name;
    std::function<void(const std::string&)> make;
};

class SettingsStoreRecovery : public testing::TestWithParam<BadFile> {};

TEST_P(SettingsStoreRecovery, MovesTheFileAsideWithOneLineAndStartsFresh) {
    TempFolder tmp;
    const std::string path = tmp.File("settings.db");
    GetParam().make(path);
    const std::string original = Files::ReadBytes(path);

    testing::internal::CaptureStderr();
    {
        SettingsStore store(path);
        store.SetInt("fresh", 11);
        store.SetString("fresh text", "works");
        EXPECT_FALSE(store.HasKey("key1"));
    }
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find(path), std::string::npos) << message;

    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(tmp.path())) {
        if (entry.path().filename().string().starts_with("settings.db.corrupt-"))
            aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(message.find(aside[0].string()), std::string::npos) << message;
    EXPECT_TRUE(Files::ReadBytes(aside[0].string()) == original) << "the moved file was changed";

    testing::internal::CaptureStderr();
    SettingsStore reopened(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(reopened.GetInt("fresh"), 11);
    EXPECT_EQ(reopened.GetString("fresh text"), "works");
}

INSTANTIATE_TEST_SUITE_P(BadFiles, SettingsStoreRecovery,
                         testing::Values(BadFile{"Garbage", MakeGarbage}, BadFile{"Truncated", MakeTruncated},
                                         BadFile{"HeaderOnly", MakeHeaderOnly},
                                         BadFile{"ForeignSchema", MakeForeignSchema},
                                         BadFile{"KeylessSchema", MakeKeylessSchema},
                                         BadFile{"RowsOutOfKeyOrder", MakeRowsOutOfKeyOrder},
                                         BadFile{"SchemaOutOfMemory", MakeSchemaOutOfMemory}),
                         [](const testing::TestParamInfo<BadFile>& info) { return info.param.name; });

TEST(SettingsStoreRecovery, AFileOfOtherTablesIsKeptAndUsed) {
    TempFolder tmp;
    const std::string path = tmp.File("settings.db");
    Exec(path, "CREATE TABLE other(x); INSERT INTO other VALUES(1);");
    testing::internal::CaptureStderr();
    SettingsStore(path).SetInt("k", 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(SettingsStore(path).GetInt("k"), 2);
}

// Tables SQLite resolves as ours though sqlite_schema spells them otherwise: values must load and
// writes must come back at the next start, or progress saved to them is silently dropped.
TEST(SettingsStoreRecovery, OurTableUnderAnotherSpellingIsReadAndWritten) {
    const char* const kFiles[] = {
        "CREATE TABLE SETTINGS(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;",
        "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; PRAGMA "
        "writable_schema=ON; "
        "UPDATE sqlite_schema SET name = CAST(name AS BLOB) WHERE name = 'settings';",
    };
    for (const char* sql : kFiles) {
        SCOPED_TRACE(sql);
        TempFolder tmp;
        const std::string path = tmp.File("settings.db");
        Exec(path, sql);
        Exec(path, "INSERT INTO settings VALUES('kept', 3);");
        {
            SettingsStore store(path);
            EXPECT_EQ(store.GetInt("kept"), 3);
            store.SetInt("k", 2);
        }
        SettingsStore again(path);
        EXPECT_EQ(again.GetInt("kept"), 3);
        EXPECT_EQ(again.GetInt("k"), 2);
    }
}

// A file size limit makes the kernel refuse to grow the journal, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST(SettingsStoreFailedWrite, ReportsOnceAndKeepsTheValueForTheSession) {
    TempFolder tmp;
    const std::string path = tmp.File("settings.db");
    const std::string big(1 << 20, 'b');
    {
        SettingsStore store(path);
        store.SetInt("before", 1);
        std::string message;
        {
            const FileSizeLimit limit(256 * 1024);
            testing::internal::CaptureStderr();
            store.SetString("big", big);
            store.SetString("big too", big);
            message = testing::internal::GetCapturedStderr();
        }
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_NE(message.find("progress can't be saved (the disk is full"), std::string::npos) << message;
        EXPECT_EQ(store.GetString("big"), big);
        EXPECT_EQ(store.GetString("big too"), big);
        EXPECT_EQ(store.Problem().notice(), "Progress can't be saved: the disk is full");
        // Space again: the next try writes what waited, says so once, and later writes go straight on.
        testing::internal::CaptureStderr();
        EXPECT_TRUE(store.Flush());
        store.SetInt("after", 2);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "tindrel: settings database " + path + ": saving works again\n");
        EXPECT_FALSE(store.Problem().Any());
    }
    SettingsStore store(path);
    EXPECT_EQ(store.GetInt("before"), 1);
    EXPECT_EQ(store.GetInt("after"), 2);
    EXPECT_EQ(store.GetString("big"), big);
}

}  // namespace
