#pragma once

#include <string>

namespace Tindrel {

// The replays a session keeps of its runs, where the game records itself (a window): a copy of the run
// that just ended to share, and each level's best run to watch. Without one (headless play, a replay
// being watched) nothing is kept and the end screen offers no watching.
class RunReplays {
public:
    virtual ~RunReplays() = default;

    static RunReplays* Current() { return current_; }
    static void SetCurrent(RunReplays* replays) { current_ = replays; }

    // A replay file of the session up to now that is watched from the last run's start; empty when
    // none could be written.
    virtual std::string KeepLastRun() = 0;
    // Whether the level's best run is kept, and watching it in a window of its own.
    virtual bool HasBestRun(int level) const = 0;
    virtual void WatchBestRun(int level) = 0;

private:
    static inline RunReplays* current_ = nullptr;
};

}  // namespace Tindrel
