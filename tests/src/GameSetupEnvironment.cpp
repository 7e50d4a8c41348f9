// The game's tests run on the engine as the game sets it up (its folder and lock file names, where its
// assets are), from before the first test.
#include <gtest/gtest.h>

#include "src/app/EngineSetup.h"

namespace {

class GameSetup : public testing::Environment {
public:
    void SetUp() override { Tindrel::EngineSetup::Apply(); }
};

[[maybe_unused]] testing::Environment* const kGameSetup = testing::AddGlobalTestEnvironment(new GameSetup);

}  // namespace
