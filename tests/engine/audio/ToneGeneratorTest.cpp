#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ToneGenerator.h"

using engine::ToneGenerator;

namespace {

int ZeroCrossings(const std::vector<int16_t>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

}  // namespace

TEST(ToneGeneratorTest, ASineHasItsPitchPeakAndEnvelope) {
    ToneGenerator::Tone tone;
    tone.startHz = tone.endHz = 440;
    tone.duration = 0.5f;
    tone.amplitude = 0.5f;
    const auto clip = ToneGenerator::Make("beep", {&tone, 1});
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "beep");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frameCount(), 22050u);
    const auto& s = clip->samples();
    // 440 Hz over half a second crosses zero about 440 times.
    EXPECT_NEAR(ZeroCrossings(s, 0, s.size()), 440, 2);
    const auto [lo, hi] = std::minmax_element(s.begin(), s.end());
    EXPECT_NEAR(*hi, 0.5 * 32767, 400);
    EXPECT_NEAR(*lo, -0.5 * 32767, 400);
    // Attack from silence, release to silence, sustain level in between.
    EXPECT_LT(std::abs(s.front()), 100);
    EXPECT_LT(std::abs(s.back()), 100);
    const auto mid = std::max_element(s.begin() + 11000, s.begin() + 11200);
    EXPECT_NEAR(*mid, 0.5 * 0.6 * 32767, 200);
}

TEST(ToneGeneratorTest, TonesMixAtTheirStartsAndNoiseFollowsTheSeed) {
    ToneGenerator::Tone tones[2];
    tones[0].wave = ToneGenerator::Wave::Noise;
    tones[0].startHz = tones[0].endHz = 8000;
    tones[0].duration = 0.1f;
    tones[1].wave = ToneGenerator::Wave::Square;
    tones[1].start = 0.2f;
    tones[1].duration = 0.1f;
    const auto a = ToneGenerator::Make("boom", tones, 7);
    const auto b = ToneGenerator::Make("boom", tones, 7);
    const auto c = ToneGenerator::Make("boom", tones, 8);
    ASSERT_TRUE(a && b && c);
    EXPECT_NEAR(a->length(), 0.3, 1e-4);
    EXPECT_EQ(a->samples(), b->samples());
    EXPECT_NE(a->samples(), c->samples());
    // Silence between the two tones.
    const auto& s = a->samples();
    EXPECT_TRUE(std::all_of(s.begin() + 4500, s.begin() + 8700, [](int16_t v) { return v == 0; }));
    EXPECT_GT(ZeroCrossings(s, 0, 4410), 300);
}

TEST(ToneGeneratorTest, NothingToSoundGivesNoClip) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ToneGenerator::Make("none", {}));
    ToneGenerator::Tone tone;
    EXPECT_FALSE(ToneGenerator::Make("rate", {&tone, 1}, 1, 0));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("\"rate\""), std::string::npos);
}
