#include "engine/prefs/SettingsStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

using engine::SettingsStore;

struct Stored {
    std::string key;
    bool isInt;
    int intValue;
    std::string stringValue;
};

// Keys and values SQL text or careless quoting would mangle, and the edges of int.
const std::vector<Stored>& OddValues() {
    static const std::vector<Stored> values = {
        {"plain", true, 7, ""},
        {"it's \"quoted\"", false, 0, "don't \"stop\""},
        {"ключ 🎮 鍵", false, 0, "значение ✓"},
        {"'; DROP TABLE settings; --", true, -1, ""},
        {"x' OR '1'='1", false, 0, "'); DELETE FROM settings; --"},
        {"", true, 0, ""},
        {std::string("nul\0inside", 10), false, 0, std::string("a\0b", 3)},
        {"%s%n", true, INT_MIN, ""},
        {"max", true, INT_MAX, ""},
        {"digits", false, 0, "123"},
        {"empty string", false, 0, ""},
        {"newline\nkey", false, 0, std::string(5000, 'z')},
    };
    return values;
}

void ExpectOddValues(const SettingsStore& store) {
    for (const Stored& s : OddValues()) {
        SCOPED_TRACE(s.key);
        EXPECT_TRUE(store.HasKey(s.key));
        if (s.isInt) {
            EXPECT_EQ(store.GetInt(s.key, 42), s.intValue);
            EXPECT_EQ(store.GetString(s.key, "default"), "default");
        } else {
            EXPECT_EQ(store.GetString(s.key, "default"), s.stringValue);
            EXPECT_EQ(store.GetInt(s.key, 42), 42);
        }
    }
}

TEST(SettingsStore, ValuesAreKeptAsWrittenAcrossReopen) {
    TempFolder tmp;
    const std::string path = tmp.File("settings.db");
    {
        auto writer = std::make_unique<SettingsStore>(path);
        for (const Stored& s : OddValues()) {
            if (s.isInt) {
                writer->SetInt(s.key, s.intValue);
            } else {
                writer->SetString(s.key, s.stringValue);
            }
        }
        ExpectOddValues(*writer);
        // A second store sees every write while the first is still open: nothing waits in memory.
        SettingsStore reader(path);
        ExpectOddValues(reader);
    }
    SettingsStore reopened(path);
    ExpectOddValues(reopened);
    EXPECT_FALSE(reopened.HasKey("missing"));
    EXPECT_EQ(reopened.GetInt("missing", 5), 5);
    EXPECT_EQ(reopened.GetString("missing", "none"), "none");
}

TEST(SettingsStore, OverwritesAndDeletesAreKept) {
    TempFolder tmp;
    const std::string path = tmp.File("settings.db");
    {
        SettingsStore store(path);
        store.SetInt("coins", 10);
        store.SetInt("coins", 25);
        store.SetString("name", "first");
        store.SetString("name", "second");
        store.SetString("changes type", "text");
        store.SetInt("changes type", 3);
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        store.DeleteKey("never there");
    }
    {
        SettingsStore store(path);
        EXPECT_EQ(store.GetInt("coins"), 25);
        EXPECT_EQ(store.GetString("name"), "second");
        EXPECT_EQ(store.GetInt("changes type"), 3);
        EXPECT_EQ(store.GetString("changes type", "d"), "d");
        EXPECT_FALSE(store.HasKey("gone"));
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("coins"));
        store.SetInt("after clear", 1);
    }
    SettingsStore store(path);
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_EQ(store.GetInt("after clear"), 1);
}

TEST(SettingsStore, ABatchReachesTheFileInOneCommitWhenItEnds) {
    TempFolder tmp;
    const std::string path = tmp.File("settings.db");
    SettingsStore store(path);
    store.SetInt("coins", 5);
    {
        SettingsStore::Batch outer(&store);
        store.SetInt("coins", 70);
        store.SetString("claimed", "2026:1:2:3:4:5");
        {
            SettingsStore::Batch inner(&store);
            store.SetInt("index", 3);
            store.DeleteKey("coins");
            store.SetInt("coins", 80);
            EXPECT_FALSE(inner.Commit()) << "an inner batch leaves the writing to the outer one";
        }
        EXPECT_EQ(store.GetInt("coins"), 80) << "reads see a change at once";
        EXPECT_EQ(store.PendingCount(), 3u);
        const SettingsStore other(path);
        EXPECT_EQ(other.GetInt("coins"), 5);
        EXPECT_FALSE(other.HasKey("claimed"));
        EXPECT_TRUE(outer.Commit());
        EXPECT_EQ(store.PendingCount(), 0u);
    }
    const SettingsStore reopened(path);
    EXPECT_EQ(reopened.GetInt("coins"), 80);
    EXPECT_EQ(reopened.GetString("claimed"), "2026:1:2:3:4:5");
    EXPECT_EQ(reopened.GetInt("index"), 3);
    SettingsStore::Batch nothing(nullptr);
    EXPECT_FALSE(nothing.Commit());
}

TEST(SettingsStore, CreatesMissingFolders) {
    TempFolder tmp;
    const std::string path = tmp.File("deep/er/settings.db");
    SettingsStore(path).SetString("k", "v");
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(SettingsStore(path).GetString("k"), "v");
}

TEST(SettingsStore, CurrentForgetsADestroyedStore) {
    TempFolder tmp;
    {
        SettingsStore store(tmp.File("settings.db"));
        SettingsStore::SetCurrent(&store);
        EXPECT_EQ(SettingsStore::Current(), &store);
    }
    EXPECT_EQ(SettingsStore::Current(), nullptr);
}

}  // namespace
