#include "engine/platform/Folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "engine/prefs/SettingsStore.h"

namespace {

using engine::Folders;
namespace fs = std::filesystem;

// Names the application's folder as the game does; puts HOME, the XDG variables and the folder name
// back, and clears the override, whatever the test did.
class EnvironmentGuard {
public:
    EnvironmentGuard() : appFolder_(Folders::AppFolder()) {
        for (size_t i = 0; i < kNames.size(); ++i) {
            if (const char* value = getenv(kNames[i])) saved_[i] = value;
        }
        Folders::SetAppFolder("tindrel");
    }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;
    ~EnvironmentGuard() {
        for (size_t i = 0; i < kNames.size(); ++i) Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
        Folders::SetDataFolderOverride("");
        Folders::SetAppFolder(appFolder_);
    }

    static void Set(const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

private:
    static constexpr std::array<const char*, 3> kNames = {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
    std::array<std::optional<std::string>, 3> saved_;
    std::string appFolder_;
};

struct FolderCase {
    const char* name;
    const char* dataOverride;  // relative to the temp folder; nullptr for none
    const char* xdgData;       // "/" prefix means inside the temp folder; nullptr unsets
    const char* xdgCache;
    const char* data;  // expected, relative to the temp folder
    const char* cache;
};

std::optional<std::string> InTemp(const TempFolder& tmp, const char* value) {
    if (!value) return std::nullopt;
    return value[0] == '/' ? tmp.path() + value : std::string(value);
}

TEST(Folders, OverrideThenXdgThenHome) {
    const EnvironmentGuard guard;
    TempFolder tmp;
    // In order, so the override case also shows that clearing it falls back.
    const FolderCase cases[] = {
        {"override wins", "over", "/xdata", "/xcache", "over", "over/cache"},
        {"override trailing slash", "over2/", nullptr, nullptr, "over2", "over2/cache"},
        {"xdg", nullptr, "/xdata", "/xcache", "xdata/tindrel", "xcache/tindrel"},
        {"home", nullptr, nullptr, nullptr, "home/.local/share/tindrel", "home/.cache/tindrel"},
        {"empty xdg", nullptr, "", "", "home/.local/share/tindrel", "home/.cache/tindrel"},
        {"relative xdg ignored", nullptr, "rel/data", "rel/cache", "home/.local/share/tindrel",
         "home/.cache/tindrel"},
    };
    EnvironmentGuard::Set("HOME", (tmp.path() + "/home").c_str());
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        Folders::SetDataFolderOverride(c.dataOverride ? tmp.File(c.dataOverride) : "");
        const auto xdgData = InTemp(tmp, c.xdgData);
        const auto xdgCache = InTemp(tmp, c.xdgCache);
        EnvironmentGuard::Set("XDG_DATA_HOME", xdgData ? xdgData->c_str() : nullptr);
        EnvironmentGuard::Set("XDG_CACHE_HOME", xdgCache ? xdgCache->c_str() : nullptr);

        const std::string data = Folders::DataFolder();
        const std::string cache = Folders::CacheFolder();
        EXPECT_EQ(data, tmp.File(c.data));
        EXPECT_EQ(cache, tmp.File(c.cache));
        EXPECT_TRUE(fs::is_directory(data));
        EXPECT_TRUE(fs::is_directory(cache));
    }
    EXPECT_FALSE(fs::exists("rel"));
}

TEST(Folders, JoinStaysInsideTheFolder) {
    const struct {
        const char* folder;
        const char* name;
        const char* joined;
    } cases[] = {
        {"/a/b", "settings.db", "/a/b/settings.db"},  {"/a/b/", "settings.db", "/a/b/settings.db"},
        {"/a/b", "/settings.db", "/a/b/settings.db"}, {"a", "sub/file.png", "a/sub/file.png"},
        {"", "settings.db", "settings.db"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Folders::Join(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
}

// A folder that cannot be made is reported, and the store behind it still plays on in memory.
TEST(Folders, UncreatableFolderIsReportedAndPlayGoesOn) {
    const EnvironmentGuard guard;
    TempFolder tmp;
    std::ofstream(tmp.File("a file")) << "not a folder";
    Folders::SetDataFolderOverride(tmp.File("a file/data"));

    testing::internal::CaptureStderr();
    const std::string data = Folders::DataFolder();
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(data, tmp.File("a file/data"));
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find(data), std::string::npos) << message;

    testing::internal::CaptureStderr();
    engine::SettingsStore store(Folders::Join(data, "settings.db"));
    store.SetInt("coins", 3);
    message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_EQ(store.GetInt("coins"), 3);
}

}  // namespace
