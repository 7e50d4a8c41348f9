#pragma once

namespace Tindrel {

class EffectManager;
class IngameManager;
class PlayerController;
class PoolManager;
class ViewManager;

// The running game's parts the executable's loop, pilots, tours and best-run keeper look at, and the
// one place the app looks them up; each null while that part is missing.
class AppServices {
public:
    AppServices() = delete;

    static IngameManager* Run();
    static PlayerController* Tank();
    static PoolManager* Pools();
    static EffectManager* Effects();
    static ViewManager* Views();
};

}  // namespace Tindrel
