#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "FaultyVfs.h"
#include "StoreFiles.h"
#include "TempFolder.h"
#include "engine/prefs/SettingsStore.h"

// Storage faults a player's machine meets, one row each: only a damaged file is moved aside; for the
// rest the file stays as it is, the session keeps what it read and its changes, tells the player, says
// one line on stderr, traces every failed write, and writes its changes once the cause goes away.

namespace {

using engine::SettingsStore;
using Files = StoreFiles;
namespace fs = std::filesystem;

int IntIn(const SettingsStore::Values& values, const std::string& key) {
    const auto it = values.find(key);
    const int* value = it == values.end() ? nullptr : std::get_if<int>(&it->second);
    return value ? *value : -1;
}

// What a row has to work with.
struct Scene {
    FaultyVfs& vfs;
    std::string folder;
    std::string path;
    sqlite3* other = nullptr;  // another program's connection
};

struct FaultCase {
    const char* name;
    bool atStart;  // the fault is there before the game opens its store
    std::function<void(Scene&)> inject;
    std::function<void(Scene&)> heal;
    const char* notice;  // what the player is shown while it lasts; "" for none
    bool valuesRead;     // whether the session still starts from the stored values
    bool damaged = false;
    bool asOtherUser = false;  // a real permission case: run as a user who is not the file's owner
};

void Nothing(Scene&) {}

void HoldWriteLock(Scene& s) {
    ASSERT_EQ(sqlite3_open(s.path.c_str(), &s.other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(s.other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
}

void ReleaseWriteLock(Scene& s) {
    sqlite3_exec(s.other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(s.other);
    s.other = nullptr;
}

std::function<void(Scene&)> VfsFault(FaultyVfs::Op op, int code, int systemErrno, const char* suffix = "") {
    return [=](Scene& s) { s.vfs.Fail(op, code, systemErrno, suffix); };
}

void VfsHeal(Scene& s) { s.vfs.Heal(); }

void MakeGarbage(Scene& s) {
    std::mt19937 random(99);
    std::string bytes(4096, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    Files::WriteBytes(s.path, bytes);
}

// The uid a real permission case runs as when the tests run as root, who may open anything.
constexpr uid_t kOtherUser = 65534;

// Runs the row in a child that has given up root, so file modes really refuse; the child's verdict
// comes back as its exit status.
void AsOtherUser(const std::string& folder, const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return;
    }
    ::chown(folder.c_str(), kOtherUser, kOtherUser);
    ::chmod(fs::path(folder).parent_path().c_str(), 0711);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0) ::_exit(3);
        body();
        ::_exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see the child's failures above";
}

const FaultCase kCases[] = {
    // A full disk at start-up: SQLite cannot size its shared-memory file.
    {"FullDiskAtStart", true, VfsFault(FaultyVfs::Op::ShmMap, SQLITE_IOERR_SHMSIZE, ENOSPC), VfsHeal,
     "Progress can't be saved: the disk is full", true},
    {"FullDiskInPlay", false, VfsFault(FaultyVfs::Op::Write, SQLITE_FULL, ENOSPC), VfsHeal,
     "Progress can't be saved: the disk is full", true},
    {"IoErrorOnWrite", false, VfsFault(FaultyVfs::Op::Write, SQLITE_IOERR_WRITE, EIO, "-wal"), VfsHeal,
     "Progress can't be saved: the disk reported an error", true},
    {"IoErrorOnSync", false, VfsFault(FaultyVfs::Op::Sync, SQLITE_IOERR_FSYNC, EIO), VfsHeal,
     "Progress can't be saved: the disk reported an error", true},
    {"PermissionDeniedAtStart", true, VfsFault(FaultyVfs::Op::Open, SQLITE_CANTOPEN, EACCES), VfsHeal,
     "Saved progress can't be read: permission to the save file was denied", false},
    {"LockedAtStart", true, VfsFault(FaultyVfs::Op::Lock, SQLITE_BUSY, 0), VfsHeal,
     "Progress can't be saved: the save file is locked by another program", true},
    {"LockedInPlay", false, HoldWriteLock, ReleaseWriteLock,
     "Progress can't be saved: the save file is locked by another program", true},
    {"NewerWriteFormat", true, [](Scene& s) { Files::SetHeaderByte(s.path, 18, 3); },
     [](Scene& s) { Files::SetHeaderByte(s.path, 18, 2); },
     "Progress can't be saved: the save file is in a newer format", true},
    {"NewerReadFormat", true, [](Scene& s) { Files::SetHeaderByte(s.path, 19, 3); },
     [](Scene& s) { Files::SetHeaderByte(s.path, 19, 2); },
     "Saved progress can't be read: the save file is in a newer format", false},
    {"ReadOnlyFolder", true, [](Scene& s) { ::chmod(s.folder.c_str(), 0555); },
     [](Scene& s) { ::chmod(s.folder.c_str(), 0755); },
     "Progress can't be saved: the save folder is read-only", true, false, true},
    {"ReadOnlyFile", true, [](Scene& s) { ::chmod(s.path.c_str(), 0444); },
     [](Scene& s) { ::chmod(s.path.c_str(), 0644); }, "Progress can't be saved: the save file is read-only",
     true, false, true},
    {"Damaged", true, MakeGarbage, Nothing, "", false, true},
};

class SettingsStoreFault : public testing::TestWithParam<FaultCase> {};

void Play(const FaultCase& c, Scene& s) {
    const std::string before = Files::ReadBytes(s.path);
    testing::internal::CaptureStderr();
    if (c.atStart) c.inject(s);
    auto store = std::make_unique<SettingsStore>(s.path);
    const int levelAtStart = store->GetInt("level", 1);
    if (!c.atStart) {
        EXPECT_FALSE(store->Problem().Any());
        c.inject(s);
    }
    // Two claims, each the level and the purse together, then a name.
    for (int i = 0; i < 2; ++i) {
        SettingsStore::Batch claim(store.get());
        store->SetInt("level", 15 + i);
        store->SetInt("coins", 42 + i);
        EXPECT_EQ(claim.Commit(), c.damaged);
    }
    store->SetString("name", "ace");
    const std::string said = testing::internal::GetCapturedStderr();

    if (c.damaged) {
        EXPECT_EQ(levelAtStart, 1);
        EXPECT_EQ(Files::Count(said, "tindrel: "), 1u) << said;
        EXPECT_NE(said.find("moved it to " + s.path + ".corrupt-"), std::string::npos) << said;
        EXPECT_FALSE(store->Problem().Any());
        store.reset();
        EXPECT_EQ(SettingsStore(s.path).GetInt("coins"), 43);
        return;
    }
    EXPECT_EQ(store->Problem().notice(), c.notice);
    EXPECT_EQ(levelAtStart, c.valuesRead ? 14 : 1);
    // One line however many writes failed, and a trace line for each of them.
    EXPECT_EQ(Files::Count(said, "tindrel: "), 1u) << said;
    EXPECT_NE(said.find(s.path), std::string::npos) << said;
    EXPECT_EQ(Files::Count(said, "failed coins ("), 2u) << said;
    EXPECT_EQ(Files::Count(said, "frame 0 saved "), 0u) << said;
    for (const auto& entry : fs::directory_iterator(s.folder))
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
    SettingsStore::Values onFile;
    std::string reason;
    if (store->ReadBack(onFile, reason)) {
        EXPECT_EQ(IntIn(onFile, "coins"), 27) << "a failed write must not show as stored";
    } else {
        EXPECT_FALSE(reason.empty());
    }

    // The cause goes away: the pending changes reach the file, over what was read, and play goes on.
    c.heal(s);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(store->Flush());
    store->SetInt("after", 1);
    const std::string recovered = testing::internal::GetCapturedStderr();
    EXPECT_NE(recovered.find("saved name"), std::string::npos) << recovered;
    EXPECT_FALSE(store->Problem().Any());
    ASSERT_TRUE(store->ReadBack(onFile, reason)) << reason;
    // A session that could not read the file started from defaults: the file's progress wins.
    EXPECT_EQ(IntIn(onFile, "level"), c.valuesRead ? 16 : 14);
    EXPECT_EQ(IntIn(onFile, "coins"), c.valuesRead ? 43 : 27);
    EXPECT_EQ(store->GetInt("coins"), IntIn(onFile, "coins"));
    EXPECT_EQ(IntIn(onFile, "after"), 1);
    store.reset();
    if (c.valuesRead) {
        EXPECT_NE(Files::ReadBytes(s.path), before);
    }
    EXPECT_EQ(SettingsStore(s.path).GetString("name"), "ace");
}

TEST_P(SettingsStoreFault, LeavesTheFileKeepsTheChangesAndWritesThemOnceItCan) {
    const FaultCase& c = GetParam();
    TempFolder tmp;
    const std::string folder = tmp.File("data");
    const std::string path = folder + "/settings.db";
    {
        SettingsStore seed(path);
        seed.SetInt("level", 14);
        seed.SetInt("coins", 27);
    }
    FaultyVfs vfs;
    Scene scene{vfs, folder, path};
    SettingsStore::TraceWrites(true);
    if (c.asOtherUser) {
        if (::geteuid() == 0) ::chown(path.c_str(), kOtherUser, kOtherUser);
        AsOtherUser(folder, [&] { Play(c, scene); });
    } else {
        Play(c, scene);
    }
    SettingsStore::TraceWrites(false);
    if (scene.other) ReleaseWriteLock(scene);
    ::chmod(folder.c_str(), 0755);
}

INSTANTIATE_TEST_SUITE_P(Faults, SettingsStoreFault, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// Someone else's file in the player's folder that the player may not read: it is not taken over.
TEST(SettingsStoreFault, AnotherUsersFileIsNeitherMovedNorReplaced) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs a second user: run as root to test";
    TempFolder tmp;
    const std::string folder = tmp.File("data");
    const std::string path = folder + "/settings.db";
    SettingsStore(path).SetInt("level", 14);
    ::chmod(path.c_str(), 0600);  // root's, unreadable to the player
    const std::string before = Files::ReadBytes(path);
    AsOtherUser(folder, [&] {
        testing::internal::CaptureStderr();
        SettingsStore store(path);
        store.SetInt("level", 2);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.Problem().notice(),
                  "Saved progress can't be read: the save file belongs to another user");
        EXPECT_EQ(Files::Count(said, "tindrel: "), 1u) << said;
    });
    EXPECT_EQ(Files::ReadBytes(path), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

}  // namespace
