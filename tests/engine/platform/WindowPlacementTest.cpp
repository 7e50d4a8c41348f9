#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/WindowPlacement.h"
#include "engine/prefs/TempFolder.h"

using engine::WindowPlacement;

TEST(WindowPlacementTest, TheFirstWindowIsALandscapeFifthSmallerThanTheUsableAreaAndCentredOnIt) {
    struct Case {
        WindowPlacement usable, expected;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1040}, {220, 104, 1479, 832}},  // a panel along the bottom: the height decides
        {{0, 0, 1600, 900}, {160, 90, 1280, 720}},
        {{1920, 24, 1280, 1000}, {2048, 236, 1024, 576}},  // a second display, right of the first
        {{0, 0, 900, 1600}, {90, 597, 720, 405}},          // portrait: still landscape
        {{0, 0, 2560, 1080}, {512, 108, 1536, 864}},       // wide
        {{0, 0, 300, 200}, {-10, 0, 320, 200}},            // tiny: never below the smallest window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.usable.width) + "x" + std::to_string(c.usable.height));
        EXPECT_EQ(WindowPlacement::Fit(c.usable), c.expected);
    }
}

TEST(WindowPlacementTest, AKeptPlaceIsRestoredOnlyWhereThePlayerCanStillReachIt) {
    const std::vector<WindowPlacement> displays{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* name;
        WindowPlacement window;
        bool fits;
    };
    const Case cases[] = {
        {"on the first display", {100, 80, 1280, 720}, true},
        {"on the second display", {2000, 100, 1000, 700}, true},
        {"hanging off the right edge by half", {1400, 100, 1000, 600}, true},
        {"where an unplugged display was", {3400, 100, 1000, 600}, false},
        {"above the top", {100, -40, 1000, 600}, false},
        {"larger than its display", {1920, 0, 1600, 900}, false},
        {"too small", {10, 10, 200, 100}, false},
        {"at the far end of the numbers", {2147483600, 2147483600, 1000, 600}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(WindowPlacement::Fits(c.window, displays), c.fits) << c.name;
}

TEST(WindowPlacementTest, KeepsThePlaceAcrossLaunchesAndIgnoresAnythingElseInTheFile) {
    TempFolder folder;
    const std::string path = folder.File("window.txt");
    EXPECT_FALSE(WindowPlacement::Load(path));
    std::string error;
    ASSERT_TRUE(WindowPlacement::Save(path, {-30, 45, 1024, 600}, error)) << error;
    EXPECT_EQ(WindowPlacement::Load(path), (WindowPlacement{-30, 45, 1024, 600}));

    for (const char* text : {"", "1 2 3", "1 2 3 4 5", "a b c d", "1 2 1e9 4"}) {
        std::ofstream(path) << text;
        EXPECT_FALSE(WindowPlacement::Load(path)) << '"' << text << '"';
    }
    EXPECT_FALSE(WindowPlacement::Save(folder.File("missing/window.txt"), {0, 0, 640, 360}, error));
    EXPECT_NE(error.find("missing/window.txt"), std::string::npos);
}
