// The settings store opened on a file of arbitrary bytes: it must never crash, must read whatever it
// keeps without fault, and must come out of it with a store that takes writes and keeps them, or, when
// it keeps them pending (a file it may read but not write), with the file exactly as it was. The store
// reports every file it moves aside on stderr, so run it with -close_fd_mask=2 (crash reports still show).
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/prefs/SettingsStore.h"
#include "fuzz/FuzzScratch.h"

namespace {

namespace fs = std::filesystem;

const char* const kIntKeys[] = {"KORVEX_SAVED_LEVEL", "KORVEX_TOTAL_COINS", "KORVEX_SOUND", "Pip"};
const char* const kStringKeys[] = {"KORVEX_SAVED_USERNAME", "KORVEX_SAVED_DAY_TIME_OF_LATEST_REWARD"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path folder = fuzz::ScratchFolder() / "store";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    const std::string path = (folder / "settings.db").string();
    fuzz::WriteFile(path, data, size);

    bool saved = false;
    {
        engine::SettingsStore store(path);
        int sum = 0;
        for (const char* key : kIntKeys) sum += store.GetInt(key, 1) + store.HasKey(key);
        for (const char* key : kStringKeys) sum += static_cast<int>(store.GetString(key).size());
        (void)sum;
        store.SetInt("KORVEX_SAVED_LEVEL", 7);
        store.SetString("KORVEX_SAVED_USERNAME", "fuzz");
        store.DeleteKey("KORVEX_TOTAL_COINS");
        saved = store.PendingCount() == 0;
    }

    // A file the store can read but must not write (a newer format, say) keeps every byte it had.
    if (!saved) {
        if (fuzz::ReadFile(path) != std::string(reinterpret_cast<const char*>(data), size))
            fuzz::Fail("a file the store could not write to was changed");
        return 0;
    }

    // Otherwise, whatever the file held, the store left behind is a good one with the writes in it.
    engine::SettingsStore again(path);
    if (again.GetInt("KORVEX_SAVED_LEVEL") != 7) fuzz::Fail("an int written to the store did not come back");
    if (again.GetString("KORVEX_SAVED_USERNAME") != "fuzz")
        fuzz::Fail("a string written to the store did not come back");
    if (again.HasKey("KORVEX_TOTAL_COINS")) fuzz::Fail("a deleted key came back");
    return 0;
}
