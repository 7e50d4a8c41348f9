#pragma once

#include "src/model/IngameState.h"

namespace Tindrel {

// The run in play, as the services and the screens see it from below the run manager. The run
// manager is one and installs itself (ServiceLinks::InstallRun) while it lives; with no run in play
// nobody is asked. Its state changes are raised on IngameStateChanged.
class RunControl {
public:
    virtual Tindrel::IngameState IngameState() const = 0;
    // The level the run plays.
    virtual int CurrentLevel() const = 0;
    // The run went on after a revive.
    virtual bool IsRevived() const = 0;
    virtual float ReviveWaitTime() const = 0;

    // The tank drives off (the tutorial closed).
    virtual void PlayingGame() = 0;
    // A revive was granted: the run goes on after a short pause.
    virtual void SetContinueGame() = 0;
    // The revive offer was declined or ran out.
    virtual void GameOver() = 0;

protected:
    ~RunControl() = default;
};

}  // namespace Tindrel
