#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavWriter.h"
#include "engine/prefs/TempFolder.h"

using engine::AudioClip;

namespace {

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

TEST(AudioClipTest, AWrittenClipLoadsBackSampleForSample) {
    struct Case {
        int rate, channels;
    };
    const Case cases[] = {{44100, 1}, {22050, 2}};
    TempFolder folder;
    for (const Case& c : cases) {
        // Both extremes and a sign change in every frame, so a byte-order or width slip shows.
        std::vector<int16_t> samples;
        for (int i = 0; i < 3000 * c.channels; ++i)
            samples.push_back(static_cast<int16_t>(i % 3 == 0   ? -32768
                                                   : i % 3 == 1 ? 32767
                                                                : (i * 37) - 20000));
        const auto clip = AudioClip::FromSamples("tone", samples, c.rate, c.channels);
        ASSERT_TRUE(clip);
        const std::string path = folder.File("round-" + std::to_string(c.channels) + ".wav");
        ASSERT_TRUE(engine::WavWriter::Write(*clip, path));

        const auto loaded = AudioClip::Load(path);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->name(), "round-" + std::to_string(c.channels));
        EXPECT_EQ(loaded->sampleRate(), c.rate);
        EXPECT_EQ(loaded->channels(), c.channels);
        EXPECT_EQ(loaded->frameCount(), 3000u);
        EXPECT_DOUBLE_EQ(loaded->length(), 3000.0 / c.rate);
        EXPECT_EQ(loaded->samples(), samples);
    }
}

TEST(AudioClipTest, AMissingOrBrokenFileGivesNoClipAndSaysWhich) {
    TempFolder folder;
    // A header that promises more data than there is, and a format SDL does not know.
    std::string truncated("RIFF\x24\x10\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00", 24);
    std::string badFormat = truncated + std::string("\x44\xac\x00\x00\x88\x58\x01\x00\x02\x00\x10\x00", 12);
    badFormat[20] = '\x77';
    WriteBytes(folder.File("garbage.wav"), "this is not a sound file at all");
    WriteBytes(folder.File("empty.wav"), "");
    WriteBytes(folder.File("truncated.wav"), truncated);
    WriteBytes(folder.File("format.wav"), badFormat + "data\x04" + std::string(3, '\0') + "abcd");
    for (const char* name : {"missing.wav", "garbage.wav", "empty.wav", "truncated.wav", "format.wav"}) {
        const std::string path = folder.File(name);
        testing::internal::CaptureStderr();
        const auto clip = AudioClip::Load(path);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(clip) << name;
        EXPECT_NE(err.find(path), std::string::npos) << name << ": " << err;
    }
}

TEST(AudioClipTest, SamplesThatCannotMakeAClipGiveNoClipAndAMessage) {
    struct Case {
        size_t samples;
        int rate, channels;
    };
    const Case cases[] = {{0, 44100, 1}, {101, 44100, 2}, {100, 44100, 3}, {100, 0, 1}, {100, 500000, 1}};
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        const auto clip = AudioClip::FromSamples("bad", std::vector<int16_t>(c.samples), c.rate, c.channels);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(clip) << c.samples << " samples, " << c.rate << " Hz, " << c.channels << " channels";
        EXPECT_NE(err.find("\"bad\""), std::string::npos) << err;
    }
}

TEST(AudioClipTest, AnUnwritablePathIsReported) {
    const auto clip = AudioClip::FromSamples("c", std::vector<int16_t>(10), 44100, 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(engine::WavWriter::Write(*clip, "/nonexistent-folder/x.wav"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("/nonexistent-folder/x.wav"), std::string::npos);
}
