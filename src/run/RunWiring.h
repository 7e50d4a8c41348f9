#pragma once

namespace Tindrel {

// Hands the world and the fight what they ask of the run: the live run manager's state and draws,
// what the tank tells it, and the HUD screen. The run manager calls it when it wakes; every answer
// reads the live manager (and screen) at the time it is asked, so it is safe to install again.
class RunWiring {
public:
    RunWiring() = delete;

    static void Install();
};

}  // namespace Tindrel
