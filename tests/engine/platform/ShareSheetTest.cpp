#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/share/ShareRequest.h"
#include "engine/platform/share/ShareSheet.h"
#include "engine/prefs/TempFolder.h"

using namespace engine::share;
namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShareSheetTest, EachShareIsANewFolderWithTheFilesAndTheText) {
    TempFolder folder;
    std::ofstream(folder.File("picture.png"), std::ios::binary) << "PNG bytes";
    ShareSheet sheet(folder.File("shared"), false);
    ShareSheet::SetCurrent(&sheet);

    ShareRequest().AddFile(folder.File("picture.png")).SetSubject("Subject").SetText("Look at this").Show();
    const fs::path first = fs::path(folder.File("shared")) / "1";
    EXPECT_EQ(Read(first / "picture.png"), "PNG bytes");
    EXPECT_EQ(Read(first / ShareSheet::kTextFile), "Subject: Subject\n\nLook at this\n");

    // A file that is gone is left out; the text still goes.
    const std::string second =
        sheet.Show(ShareRequest().AddFile(folder.File("gone.png")).SetText("Only text"));
    EXPECT_EQ(fs::path(second), fs::path(folder.File("shared")) / "2");
    EXPECT_EQ(Read(fs::path(second) / ShareSheet::kTextFile), "Subject: \n\nOnly text\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(second), fs::directory_iterator()), 1);

    // Without a share sheet nothing is written.
    ShareSheet::SetCurrent(nullptr);
    ShareRequest().SetText("nowhere").Show();
    EXPECT_FALSE(fs::exists(fs::path(folder.File("shared")) / "3"));
}

}  // namespace
