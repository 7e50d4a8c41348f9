#pragma once

#include "src/app/LaunchOptions.h"

namespace engine {
class InstanceLock;
}  // namespace engine

namespace Tindrel {

// Sets up the engine, the settings store and the first scene, runs the frames, writes the report.
class GameApp {
public:
    // The exit status of a session that played to its end with changes its settings store could not
    // save (a full disk, a read-only folder, ...).
    static constexpr int kUnsavedStatus = 3;

    explicit GameApp(LaunchOptions options) : options_(std::move(options)) {}
    // The process exit status.
    int Run();

private:
    int RunHeadless(class RunReport& report, uint64_t seed);
    // Takes the data folder's lock; false, having said why, when another copy holds it.
    bool TakeDataFolder(engine::InstanceLock& lock) const;

    LaunchOptions options_;
};

}  // namespace Tindrel
