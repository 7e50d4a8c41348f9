#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/Folders.h"
#include "engine/platform/share/ShareSheet.h"
#include "engine/render/OffscreenFixture.h"
#include "src/services/HubFixture.h"
#include "src/services/ShareManager.h"

namespace Tindrel {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The real hub's share service, headless, with its data folder and share sheet in the test's folder.
class ShareManagerTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        engine::Folders::SetDataFolderOverride(folder_.path());
        engine::share::ShareSheet::SetCurrent(&sheet_);
    }
    void TearDown() override {
        engine::share::ShareSheet::SetCurrent(nullptr);
        engine::Folders::SetDataFolderOverride("");
        HubFixture::TearDown();
    }
    fs::path Shared(int n) const { return fs::path(folder_.File("shared")) / std::to_string(n); }

    engine::share::ShareSheet sheet_{folder_.File("shared"), false};
};

TEST_F(ShareManagerTest, SharesTheTextAloneUntilAPictureExistsThenThePictureWithIt) {
    ShareManager* share = SpawnHub()->ShareManager();
    ASSERT_NE(share, nullptr);
    EXPECT_TRUE(share->AppUrl().starts_with("https://"));
    EXPECT_EQ(share->ShareMessage(), "Can you beat my score!!! " + share->AppUrl());
    EXPECT_EQ(ShareManager::ScreenshotFilePath(),
              (fs::path(folder_.path()) / "cache" / "Screenshot.png").string());

    // Headless nothing is drawn, so a screenshot writes nothing.
    share->CreateScreenshot();
    Step(2);
    EXPECT_FALSE(fs::exists(ShareManager::ScreenshotFilePath()));

    const std::string text = "Subject: Share With\n\n" + share->ShareMessage() + "\n";
    share->ShareScreenshot();
    EXPECT_EQ(Read(Shared(1) / "share.txt"), text);
    EXPECT_EQ(std::distance(fs::directory_iterator(Shared(1)), fs::directory_iterator()), 1);

    std::ofstream(ShareManager::ScreenshotFilePath(), std::ios::binary) << "picture";
    share->ShareScreenshot();
    EXPECT_EQ(Read(Shared(2) / "share.txt"), text);
    EXPECT_EQ(Read(Shared(2) / "Screenshot.png"), "picture");
}

// The picture is the frame as drawn, read at the end of the frame that asked for it.
class ShareScreenshotRenderTest : public OffscreenFixture {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        engine::Folders::SetDataFolderOverride(folder_.path());
    }
    void TearDown() override {
        engine::Folders::SetDataFolderOverride("");
        OffscreenFixture::TearDown();
    }
    TempFolder folder_;
};

TEST_F(ShareScreenshotRenderTest, WritesTheDrawnFrameAsPng) {
    AddCamera({0, 0, -5}, {0, 0, 0}, engine::Color::Hex(0x3366CC));
    auto* share = scene().CreateObject("ShareManager")->AddComponent<ShareManager>();
    engine_->Step(1.f / 60.f);
    share->CreateScreenshot();
    engine_->Step(1.f / 60.f);

    engine::RgbImage picture;
    std::string error;
    ASSERT_TRUE(engine::ScreenCapture::ReadPng(ShareManager::ScreenshotFilePath(), picture, error)) << error;
    EXPECT_EQ(picture.width, kWidth);
    EXPECT_EQ(picture.height, kHeight);
    EXPECT_TRUE(ColorNear(picture.At(kWidth / 2, kHeight / 2), engine::Color::Hex(0x3366CC), 0.05f));
    EXPECT_FALSE(fs::exists(ShareManager::ScreenshotFilePath() + ".tmp"));
}

}  // namespace
}  // namespace Tindrel
