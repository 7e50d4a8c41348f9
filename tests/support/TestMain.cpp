// The entry point of every engine and game test executable. The engine's lines carry the game's
// prefix, which the tests compare; the assets are the source tree's; and wiring checks are loud, so a
// test that trips one fails (and a death test can show it does) even in a release build.
#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

int main(int argc, char** argv) {
    engine::Log::SetPrefix("tindrel");
    engine::Resources::SetAssetPlaces({"", "", TINDREL_SOURCE_ASSETS, ""});
    engine::Assert::SetLoud(true);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
