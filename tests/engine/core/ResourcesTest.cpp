#include "engine/core/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ContentError.h"

namespace {

namespace fs = std::filesystem;
using engine::AssetPlaces;
using engine::ContentError;
using engine::RecordReader;
using engine::Resources;

enum class Shade : int32_t { LIGHT, DARK };
constexpr std::array<std::string_view, 2> kShadeNames{"LIGHT", "DARK"};
constexpr std::span<const std::string_view> EnumNames(Shade) { return kShadeNames; }

struct Part {
    int count = 0;
    void Read(RecordReader& reader) { reader.Read("count", count); }
};

// One field of every kind the reader offers.
struct Sample {
    int level = 0;
    float speed = 0;
    bool boss = false;
    std::string name;
    Shade shade = Shade::LIGHT;
    Part part;
    std::vector<Part> parts;
    std::vector<Shade> shades;
    float chance = 0;
    int low = 0, high = 0;
    int spare = 7;

    void Read(RecordReader& reader) {
        reader.Read("level", level);
        reader.Read("speed", speed);
        reader.Read("boss", boss);
        reader.Read("name", name);
        reader.Read("shade", shade);
        reader.Read("part", part);
        reader.Read("parts", parts);
        reader.Read("shades", shades);
        reader.ReadBetween("chance", chance, 0.f, 1.f);
        reader.ReadRange("low", low, "high", high);
        reader.ReadOptional("spare", spare);
    }
};

using Fields = std::map<std::string, std::string>;

const Fields kValid = {
    {"level", "3"},
    {"speed", "2.5"},
    {"boss", "true"},
    {"name", "\"Ann\""},
    {"shade", "\"DARK\""},
    {"part", R"({"count": 4})"},
    {"parts", R"([{"count": 1}, {"count": 2}])"},
    {"shades", R"(["DARK", "LIGHT"])"},
    {"chance", "0.5"},
    {"low", "1"},
    {"high", "5"},
};

// A number inside `depth` lists.
std::string Nested(size_t depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

// The valid record with some fields replaced; an empty value leaves the field out.
std::string RecordText(const Fields& changes = {}) {
    Fields fields = kValid;
    for (const auto& [key, value] : changes) fields[key] = value;
    std::string text = "{";
    for (const auto& [key, value] : fields) {
        if (value.empty()) continue;
        if (text.size() > 1) text += ", ";
        text += "\"" + key + "\": " + value;
    }
    return text + "}";
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("tindrel_resources_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Configs");
        Resources::SetAssetRoot(root_.string());
    }
    void TearDown() override {
        Resources::SetAssetRoot("");
        fs::remove_all(root_);
    }
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }

    fs::path root_;
};

TEST_F(ResourcesTest, ReadsEveryKindOfField) {
    Write("Configs/Sample.json", RecordText({{"spare", "9"}}));
    const auto sample = Resources::Load<Sample>("Configs/Sample");
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->level, 3);
    EXPECT_FLOAT_EQ(sample->speed, 2.5f);
    EXPECT_TRUE(sample->boss);
    EXPECT_EQ(sample->name, "Ann");
    EXPECT_EQ(sample->shade, Shade::DARK);
    EXPECT_EQ(sample->part.count, 4);
    ASSERT_EQ(sample->parts.size(), 2u);
    EXPECT_EQ(sample->parts[1].count, 2);
    EXPECT_EQ(sample->shades, (std::vector<Shade>{Shade::DARK, Shade::LIGHT}));
    EXPECT_EQ(sample->low, 1);
    EXPECT_EQ(sample->high, 5);
    EXPECT_EQ(sample->spare, 9);
}

TEST_F(ResourcesTest, OptionalFieldLeftOutKeepsItsDefault) {
    Write("Configs/Sample.json", RecordText());
    EXPECT_EQ(Resources::Load<Sample>("Configs/Sample")->spare, 7);
}

TEST_F(ResourcesTest, MalformedRecordsNameFileAndField) {
    struct Case {
        Fields changes;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{{"level", "\"3\""}}, "Configs/Sample.json: level: expected an integer, found \"3\""},
        {{{"level", "1.5"}}, "Configs/Sample.json: level: expected an integer, found 1.5"},
        {{{"level", "3000000000"}},
         "Configs/Sample.json: level: expected a 32-bit integer, found 3000000000"},
        {{{"speed", "\"fast\""}}, "Configs/Sample.json: speed: expected a number, found \"fast\""},
        {{{"speed", "1e319"}}, "Configs/Sample.json: invalid JSON: number overflow parsing '1e319'"},
        {{{"boss", "1"}}, "Configs/Sample.json: boss: expected true or false, found 1"},
        {{{"levl", "1"}}, "Configs/Sample.json: levl: unknown field"},
        {{{"level", ""}}, "Configs/Sample.json: level: missing field"},
        {{{"shade", "\"DARKK\""}},
         "Configs/Sample.json: shade: unknown value \"DARKK\" (one of LIGHT, DARK)"},
        {{{"shade", "1"}}, "Configs/Sample.json: shade: expected a name, found 1"},
        {{{"part", R"({"count": 1, "extra": 2})"}}, "Configs/Sample.json: part.extra: unknown field"},
        {{{"parts", R"([{"count": 1}, {"count": true}])"}},
         "Configs/Sample.json: parts[1].count: expected an integer, found true"},
        {{{"shades", R"(["DARK", "GREY"])"}},
         "Configs/Sample.json: shades[1]: unknown value \"GREY\" (one of LIGHT, DARK)"},
        {{{"parts", R"({"count": 1})"}}, "Configs/Sample.json: parts: expected a list, found {\"count\":1}"},
        {{{"chance", "1.5"}}, "Configs/Sample.json: chance: 1.5 is outside 0 to 1"},
        {{{"low", "6"}}, "Configs/Sample.json: high: 5 is below low 6"},
        // Nesting: the deepest a file may go is shown cut short; one more level, or a great many, is refused.
        {{{"level", Nested(63)}},
         "Configs/Sample.json: level: expected an integer, found " + std::string(37, '[') + "..."},
        {{{"level", Nested(64)}}, "Configs/Sample.json: lists and objects nest deeper than 64 levels"},
        {{{"part", Nested(80000)}}, "Configs/Sample.json: lists and objects nest deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        Resources::ClearCache();
        Write("Configs/Sample.json", RecordText(c.changes));
        try {
            Resources::Load<Sample>("Configs/Sample");
            ADD_FAILURE() << "accepted: " << RecordText(c.changes);
        } catch (const ContentError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
            EXPECT_EQ(error.file(), "Configs/Sample.json");
        }
    }
}

TEST_F(ResourcesTest, BadJsonNamesFileAndPosition) {
    Write("Configs/Sample.json", "{\"level\": 3,\n \"speed\": }");
    try {
        Resources::Load<Sample>("Configs/Sample");
        FAIL() << "accepted bad JSON";
    } catch (const ContentError& error) {
        EXPECT_EQ(
            std::string(error.what()).rfind("Configs/Sample.json: invalid JSON: parse error at line 2", 0),
            0u)
            << error.what();
    }
    Write("Configs/Sample.json", "[1, 2]");
    EXPECT_THROW(Resources::Load<Sample>("Configs/Sample"), ContentError);
}

TEST_F(ResourcesTest, MissingFileAnswersNoneOrIsAContentErrorWhereRequired) {
    EXPECT_EQ(Resources::Load<Sample>("Configs/Nothing"), nullptr);
    EXPECT_EQ(Resources::Load<Sample>("NoFolder/Nothing"), nullptr);
    try {
        Resources::Require<Sample>("Configs/Nothing");
        ADD_FAILURE() << "a missing record was handed out";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.file(), "Configs/Nothing.json");
        EXPECT_NE(std::string(error.what()).find(root_.string()), std::string::npos) << error.what();
    }
    Write("Configs/Sample.json", RecordText());
    EXPECT_EQ(Resources::Require<Sample>("Configs/Sample")->level, 3);
}

TEST_F(ResourcesTest, CacheAnswersTheSameRecordWithoutReadingAgain) {
    Write("Configs/Sample.json", RecordText());
    const auto first = Resources::Load<Sample>("Configs/Sample");
    // Broken on disk now: only a second read would notice.
    Write("Configs/Sample.json", "not json");
    const auto second = Resources::Load<Sample>("Configs/Sample");
    EXPECT_EQ(first, second);

    Resources::ClearCache();
    EXPECT_THROW(Resources::Load<Sample>("Configs/Sample"), ContentError);
    // The record handed out earlier outlives the cache.
    EXPECT_EQ(first->level, 3);
}

TEST_F(ResourcesTest, AssetPathIsUnderTheRoot) {
    EXPECT_EQ(Resources::AssetPath("Sounds/button.wav"), (root_ / "Sounds/button.wav").string());
}

// The default root is the first of the application's places that exists: its variable, the folder
// beside an installed executable, the source tree, the configured install; else the source tree's path.
TEST_F(ResourcesTest, DefaultRootIsTheFirstOfTheApplicationsPlacesThatExists) {
    const AssetPlaces saved = Resources::Places();
    const std::string root = root_.string(), configs = (root_ / "Configs").string();
    const std::string missing = (root_ / "missing").string();
    // The test executable is in <build>/tests, so "tests" beside it names its own folder.
    const std::string beside = (fs::path(TINDREL_BINARY_DIR) / "tests").string();
    struct Case {
        const char* name;
        const char* variable;  // the variable's value; nullptr unsets it
        AssetPlaces places;
        std::string expected;
    };
    const Case cases[] = {
        {"the variable first", "/from/variable", {"TEST_ASSETS", "tests", configs, root}, "/from/variable"},
        {"an empty variable is unset", "", {"TEST_ASSETS", "", configs, root}, configs},
        {"beside the executable", nullptr, {"TEST_ASSETS", "tests", configs, root}, beside},
        {"then the source tree", nullptr, {"TEST_ASSETS", "nothing/here", configs, root}, configs},
        {"then the configured install", nullptr, {"TEST_ASSETS", "", missing, root}, root},
        {"else the source tree's path", nullptr, {"TEST_ASSETS", "", missing, missing}, missing},
        {"no places: ./assets", nullptr, {}, "assets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.variable) {
            setenv("TEST_ASSETS", c.variable, 1);
        } else {
            unsetenv("TEST_ASSETS");
        }
        Resources::SetAssetPlaces(c.places);
        EXPECT_EQ(fs::path(Resources::AssetRoot()).lexically_normal(),
                  fs::path(c.expected).lexically_normal());
    }
    unsetenv("TEST_ASSETS");
    Resources::SetAssetPlaces(saved);
}

TEST(RecordReaderTest, ParsesTextWithoutAFile) {
    const Sample sample = RecordReader::Parse<Sample>(RecordText(), "inline");
    EXPECT_EQ(sample.name, "Ann");
    try {
        RecordReader::Parse<Sample>(RecordText({{"name", "7"}}), "inline");
        FAIL();
    } catch (const ContentError& error) {
        EXPECT_EQ(error.field(), "name");
    }
}

}  // namespace
