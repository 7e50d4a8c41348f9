#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "engine/platform/Input.h"
#include "src/app/ReplayDecoder.h"
#include "src/app/ReplayEncoder.h"
#include "src/app/ReplayFile.h"
#include "src/app/ReplayFrameCodec.h"
#include "src/app/ReplayHeader.h"

namespace fs = std::filesystem;
using Tindrel::ReplayFile;
using Tindrel::ReplayFrame;

namespace {

fs::path TempFolder(const std::string& name) {
    const fs::path folder =
        fs::temp_directory_path() / ("tindrel-replay-test-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The report as text without its wall-clock member.
std::string ReportText(const fs::path& path) {
    std::ifstream in(path);
    auto json = nlohmann::ordered_json::parse(in, nullptr, false);
    if (!json.is_object()) return "(no report at " + path.string() + ")";
    json.erase("timing");
    return json.dump(2);
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

int Game(const std::vector<std::string>& args, std::string& errors) {
    return GameProcess::Run(args, &errors);
}

// Pilot sessions with the menus (three runs from the home screen), recorded and played back. With two,
// the second goes on from the progress the first one left, so its replay has to bring that progress
// with it; that case runs on a coarse frame time, which keeps the sanitizer build quick.
struct Session {
    int seed;
    const char* fixedDt;  // null: the default
    int sessions;
};

class ReplayedSessions : public testing::TestWithParam<Session> {};

TEST_P(ReplayedSessions, PlayBackToTheRecordedReportByteForByte) {
    const Session& p = GetParam();
    const fs::path base = TempFolder("session-" + std::to_string(p.seed));
    const std::string data = (base / "data").string();
    std::string errors;
    for (int i = 0; i < p.sessions; ++i) {
        std::vector<std::string> args{"--headless", "--autoplay",
                                      "--runs",     "3",
                                      "--seed",     std::to_string(p.seed),
                                      "--data-dir", data,
                                      "--report",   (base / (std::to_string(i) + ".json")).string(),
                                      "--record",   (base / (std::to_string(i) + ".replay")).string()};
        if (p.fixedDt) args.insert(args.end(), {"--fixed-dt", p.fixedDt});
        ASSERT_EQ(Game(args, errors), 0) << errors;
    }
    const std::vector<uint8_t> settingsBefore = ReadBytes(base / "data" / "settings.db");
    for (int i = 0; i < p.sessions; ++i) {
        const fs::path replayed = base / (std::to_string(i) + "-replayed.json");
        EXPECT_EQ(Game({"--headless", "--replay", (base / (std::to_string(i) + ".replay")).string(),
                        "--report", replayed.string()},
                       errors),
                  0)
            << errors;
        const std::string recorded = ReportText(base / (std::to_string(i) + ".json"));
        ASSERT_NE(recorded.find("\"runs\""), std::string::npos);
        EXPECT_EQ(ReportText(replayed), recorded) << "session " << i;
    }
    // Watching plays in a folder of its own: the player's progress is untouched.
    EXPECT_EQ(ReadBytes(base / "data" / "settings.db"), settingsBefore);
    fs::remove_all(base);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ReplayedSessions,
                         testing::Values(Session{1, nullptr, 1}, Session{987654321, "0.05", 2}));

// One recorded session, spoiled in each way a file can be; every one is refused before anything plays.
class RefusedReplays : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = TempFolder("refused");
        std::string errors;
        ASSERT_EQ(
            Game({"--headless", "--scene", "Ingame", "--level", "1", "--autoplay", "--seed", "2",
                  "--data-dir", (folder_ / "data").string(), "--record", (folder_ / "good.replay").string()},
                 errors),
            0)
            << errors;
        good_ = ReadBytes(folder_ / "good.replay");
    }
    static void TearDownTestSuite() { fs::remove_all(folder_); }

    // The bytes with the digest at the end made right again, as a file from another build would have.
    static std::vector<uint8_t> Resealed(std::vector<uint8_t> bytes) {
        const size_t body = bytes.size() - 8;
        const uint64_t digest = ReplayFile::Digest(bytes.data(), body);
        for (size_t i = 0; i < 8; ++i) bytes[body + i] = static_cast<uint8_t>(digest >> (8 * i));
        return bytes;
    }

    static inline fs::path folder_;
    static inline std::vector<uint8_t> good_;
};

TEST_F(RefusedReplays, EachSpoiledFileIsRefusedWithItsReason) {
    ASSERT_GT(good_.size(), 64u);
    // The game's build id follows the magic, the version and its own length byte.
    const std::string build(good_.begin() + 11, good_.begin() + 11 + good_[10]);
    ASSERT_GE(build.size(), 16u);
    std::vector<uint8_t> otherBuild = good_;
    otherBuild[11] = otherBuild[11] == '0' ? '1' : '0';
    std::vector<uint8_t> otherVersion = good_;
    otherVersion[8] = 99;
    std::vector<uint8_t> flipped = good_;
    flipped[good_.size() / 2] ^= 0x10;
    std::vector<uint8_t> magic = good_;
    magic[0] = 'X';
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        ReplayFile::Problem problem;
        const char* says;
    };
    const Case cases[] = {
        {"good", good_, ReplayFile::Problem::None, ""},
        {"other build", Resealed(otherBuild), ReplayFile::Problem::OtherBuild, "another build"},
        {"other version", Resealed(otherVersion), ReplayFile::Problem::OtherVersion, "format version 99"},
        {"flipped byte", flipped, ReplayFile::Problem::Damaged, "checksum"},
        {"wrong magic", magic, ReplayFile::Problem::NotAReplay, "not a Tindrel replay"},
        {"cut in half", std::vector<uint8_t>(good_.begin(), good_.begin() + good_.size() / 2),
         ReplayFile::Problem::Truncated, "cut short"},
        {"last byte missing", std::vector<uint8_t>(good_.begin(), good_.end() - 1),
         ReplayFile::Problem::Truncated, "cut short"},
        {"magic only", std::vector<uint8_t>(good_.begin(), good_.begin() + 5), ReplayFile::Problem::Truncated,
         "cut short"},
        {"empty", {}, ReplayFile::Problem::Truncated, "cut short"},
    };
    for (const Case& c : cases) {
        ReplayFile file;
        std::string message;
        EXPECT_EQ(file.Check(c.bytes, "x.replay", message, build), c.problem == ReplayFile::Problem::None)
            << c.name;
        EXPECT_EQ(file.problem(), c.problem) << c.name << ": " << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
    }
}

TEST_F(RefusedReplays, TheGameRefusesWithOneLineAndItsOwnExitStatus) {
    std::vector<uint8_t> flipped = good_;
    flipped[good_.size() / 2] ^= 0x01;
    WriteBytes(folder_ / "flipped.replay", flipped);
    std::string errors;
    EXPECT_EQ(Game({"--headless", "--replay", (folder_ / "flipped.replay").string()}, errors), 4);
    EXPECT_EQ(errors.find("refused the replay"), 0u + std::string("tindrel: ").size()) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(Game({"--headless", "--replay", (folder_ / "missing.replay").string()}, errors), 4);
}

// The same session with its recorded input taken out (the file sealed again, so it is not refused) no
// longer plays the same: the game is driven by the file, not by its pilots playing along.
TEST_F(RefusedReplays, WithoutItsInputAReplayGoesOutOfStep) {
    std::vector<uint8_t> bytes(good_.begin(), good_.begin() + 10);
    Tindrel::ReplayDecoder in(good_.data() + 10, good_.size() - 18);
    Tindrel::ReplayHeader header;
    ASSERT_TRUE(header.Read(in));
    Tindrel::ReplayEncoder out(bytes);
    header.Write(out);
    Tindrel::ReplayFrameCodec reader(header.microseconds), writer(header.microseconds);
    ReplayFrame frame;
    size_t events = 0, readings = 0;
    while (reader.Decode(in, frame)) {
        events += frame.input.size();
        readings += frame.clock.size();
        frame.input.clear();
        writer.Encode(frame, out);
        if (frame.kind == ReplayFrame::Kind::End) break;
    }
    ASSERT_TRUE(in.atEnd());
    EXPECT_GT(events, 0u);
    EXPECT_GT(readings, 0u);  // the run reads the wall clock, and the replay answers it
    bytes.resize(bytes.size() + 8);
    WriteBytes(folder_ / "deaf.replay", Resealed(bytes));
    std::string errors;
    EXPECT_EQ(Game({"--headless", "--replay", (folder_ / "deaf.replay").string()}, errors), 5) << errors;
    EXPECT_NE(errors.find("went out of step"), std::string::npos) << errors;
}

// Every part of a frame, in both time encodings, reads back as it was written, and a frame that only
// repeats the one before it costs two bytes (six with a clock-driven frame time).
TEST(ReplayFrameCodec, FramesReadBackExactly) {
    for (bool micros : {false, true}) {
        ReplayFrame busy;
        busy.dt = 0.016667f;
        busy.realtime = 12.345678;
        busy.input = {{engine::InputEvent::Down, 3, {10.5f, 20.25f}},
                      {engine::InputEvent::Move, -1, {11.f, 19.f}},
                      {engine::InputEvent::KeyDown, static_cast<int>(engine::Key::Space), {0, 0}},
                      {engine::InputEvent::WheelStep, 0, {-2.5f, 0}}};
        busy.leftStick = {0.5f, -0.25f};
        busy.text = "é1";
        busy.device = {{ReplayFrame::Device::Pause, 1, 0}, {ReplayFrame::Device::Screen, 1280, 720}};
        busy.clock = {1.7e9 + 0.123};
        busy.http = {{7, 1, 200, false, "a|1|2\n", ""}, {8, 2, 0, true, "", "refused"}};
        ReplayFrame quiet = busy;
        quiet.Clear();
        quiet.realtime = busy.realtime + quiet.dt;
        ReplayFrame end;
        end.kind = ReplayFrame::Kind::End;
        end.frames = 2;
        end.reportDigest = 42;

        Tindrel::ReplayFrameCodec writer(micros);
        if (micros) {
            writer.Quantize(busy.dt, busy.realtime);
            writer.Quantize(quiet.dt, quiet.realtime);
        }
        std::vector<uint8_t> bytes;
        Tindrel::ReplayEncoder out(bytes);
        writer.Encode(busy, out);
        const size_t afterBusy = bytes.size();
        writer.Encode(quiet, out);
        EXPECT_EQ(bytes.size() - afterBusy, micros ? 6u : 2u);
        writer.Encode(end, out);

        Tindrel::ReplayFrameCodec reader(micros);
        Tindrel::ReplayDecoder in(bytes.data(), bytes.size());
        ReplayFrame got;
        ASSERT_TRUE(reader.Decode(in, got)) << micros;
        EXPECT_EQ(got.dt, busy.dt);
        EXPECT_EQ(got.realtime, busy.realtime);
        ASSERT_EQ(got.input.size(), busy.input.size());
        for (size_t i = 0; i < got.input.size(); ++i) {
            EXPECT_EQ(got.input[i].kind, busy.input[i].kind);
            EXPECT_EQ(got.input[i].id, busy.input[i].id);
            EXPECT_EQ(got.input[i].position, busy.input[i].position);
        }
        EXPECT_EQ(got.leftStick, busy.leftStick);
        EXPECT_EQ(got.text, busy.text);
        ASSERT_EQ(got.device.size(), 2u);
        EXPECT_EQ(got.device[1].a, 1280);
        EXPECT_EQ(got.clock, busy.clock);
        ASSERT_EQ(got.http.size(), 2u);
        EXPECT_EQ(got.http[0].body, "a|1|2\n");
        EXPECT_TRUE(got.http[1].atSend);
        EXPECT_EQ(got.http[1].error, "refused");
        ASSERT_TRUE(reader.Decode(in, got));
        EXPECT_EQ(got.dt, quiet.dt);
        EXPECT_EQ(got.realtime, quiet.realtime);
        EXPECT_TRUE(got.input.empty());
        EXPECT_EQ(got.leftStick, busy.leftStick);  // held
        ASSERT_TRUE(reader.Decode(in, got));
        EXPECT_EQ(got.kind, ReplayFrame::Kind::End);
        EXPECT_EQ(got.reportDigest, 42u);
        EXPECT_TRUE(in.atEnd());
    }
}

}  // namespace
