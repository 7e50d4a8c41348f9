#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

namespace Tindrel {

// Brings the game to each of its screens in the state a player meets it in, one after another, so a
// tool can draw them and a test can check their layout at any window size. The engine must hold the
// game's systems and scenes (GameSystems, RegisterScenes) and the store must be current and fresh;
// advertisements that fill let the end screen offer its double-coin button. The board comes from the
// leaderboard configuration of the data folder: with no service there, the board stop shows the
// services-unavailable panel.
class ScreenTour {
public:
    // The stops, in the order they are visited.
    static const std::vector<std::string>& StopNames();

    ScreenTour(engine::Engine& engine, engine::SettingsStore& store, std::function<void(int frames)> step);

    // Calls `at` with each stop's name once its screen has settled.
    void Visit(const std::function<void(const std::string& stop)>& at);

private:
    // Steps until `done` or the frames run out.
    void StepUntil(const std::function<bool()>& done, int frames);

    engine::Engine& engine_;
    engine::SettingsStore& store_;
    std::function<void(int)> step_;
};

}  // namespace Tindrel
