#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "src/model/IngameState.h"
#include "src/model/StateEvent.h"
#include "src/services/RunReplays.h"

namespace Tindrel {

class ReplayRecorder;

// Keeps replays of a recorded session's runs in `folder`: each level's best completed run (the most
// coins, then the fewest frames) as level-N.replay with its figures in best.json, and on asking the
// last run, for a share. A kept replay is the session up to the run's end, watched from the run's
// first frame; watching opens another game process on it, so this session goes on untouched.
class BestRunKeeper : public engine::EngineSystem, public RunReplays {
public:
    BestRunKeeper(ReplayRecorder& recorder, std::string folder);
    BestRunKeeper(const BestRunKeeper&) = delete;
    BestRunKeeper& operator=(const BestRunKeeper&) = delete;
    ~BestRunKeeper() override;

    std::string BestRunPath(int level) const;

    // engine::EngineSystem: a run starts with each load of "Ingame"; a best run is kept at the start of
    // the frame after it ended, once the recording holds that frame too.
    void SceneChanged() override;
    void BeginFrame() override;

    std::string KeepLastRun() override;
    bool HasBestRun(int level) const override;
    void WatchBestRun(int level) override;
    // The program a replay opens in, given --replay FILE; this game's own executable unless set.
    void SetViewerProgram(std::string program);

private:
    struct Best {
        int coins = 0;
        int frames = 0;
    };
    void OnStateChanged(IngameState state);
    void LoadBest();
    void SaveBest() const;

    ReplayRecorder& recorder_;
    std::string folder_;
    std::map<int, Best> best_;
    StateEvent<IngameState>::Handle handle_ = 0;
    uint32_t runStart_ = 0;
    bool inRun_ = false;
    // A completed run to keep, when better than the level's best: its level, coins, first frame and length.
    int pendingLevel_ = 0;
    Best pending_;
    uint32_t pendingStart_ = 0;
    std::string viewerProgram_;
    // Set while a viewer runs; shared with the thread that reaps it, which may outlive this keeper.
    std::shared_ptr<std::atomic<bool>> viewing_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace Tindrel
