/*
 * Checks a texture's pixel bytes in memory first, then their way to the GPU. Pixels are four bytes
 * each, RGBA, row after row, and the first two tests need no GL context. The last one uses the
 * offscreen fixture for its context and reads the uploaded pixels back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "OffscreenFixture.h"
#include "engine/render/Gl.h"
#include "engine/render/Texture.h"

using namespace engine;

TEST(TextureTest, PixelsLiveInMemoryAndRejectWhatDoesNotFit) {
    Texture t(4, 2, Color(1, 0, 0, 1));
    ASSERT_EQ(t.pixels().size(), 4u * 2u * 4u);
    EXPECT_EQ(t.GetPixel(3, 1), Color(1, 0, 0, 1));
    const std::vector<uint8_t> patch = {0, 255, 0, 255, 0, 0, 255, 128};  // two pixels
    EXPECT_TRUE(t.SetRegion(2, 1, 2, 1, patch.data()));
    // A byte sits at (y * width + x) * 4 + channel. This is byte 25, the green of pixel (2, 1);
    // the next check reads byte 31, the alpha of pixel (3, 1).
    EXPECT_EQ(t.pixels()[(1 * 4 + 2) * 4 + 1], 255);
    EXPECT_EQ(t.pixels()[(1 * 4 + 3) * 4 + 3], 128);
    // Columns 3 and 4 are asked for, but the last one is 3.
    EXPECT_FALSE(t.SetRegion(3, 1, 2, 1, patch.data())) << "past the right edge";
    EXPECT_FALSE(t.SetPixels(patch.data(), patch.size())) << "wrong size";
    // Sizes below 1 are raised to 1, so a texture has at least one pixel.
    Texture empty(0, -3);
    EXPECT_EQ(empty.width(), 1);
    EXPECT_EQ(empty.height(), 1);
}

// Painted elsewhere and handed over: the texture keeps the bytes, pads a short buffer with clear pixels
// and cuts a long one; Encode stores what SetPixel does.
TEST(TextureTest, TakesPixelsPaintedElsewhere) {
    const std::vector<uint8_t> two = {10, 20, 30, 40, 50, 60, 70, 80};
    const struct {
        int width, height;
        std::vector<uint8_t> bytes;
        std::vector<uint8_t> kept;
    } cases[] = {
        {2, 1, two, two},
        {1, 1, two, {10, 20, 30, 40}},
        {3, 1, two, {10, 20, 30, 40, 50, 60, 70, 80, 0, 0, 0, 0}},
        {0, 0, {}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const Texture t(c.width, c.height, c.bytes);
        EXPECT_EQ(t.pixels(), c.kept);
    }
    Texture set(1, 1);
    // Blue above 1 and alpha below 0 make both paths deal with out-of-range channels, and they
    // must agree.
    const Color colour(0.2f, 0.5f, 1.2f, -1.f);
    set.SetPixel(0, 0, colour);
    uint8_t encoded[4] = {};
    Texture::Encode(colour, encoded);
    EXPECT_EQ(std::vector<uint8_t>(encoded, encoded + 4), set.pixels());
}

// Uploaded lazily, and again after a change, as the same GL texture.
TEST_F(OffscreenFixture, TextureUploadsOnFirstUseAndAfterChanges) {
    Texture t(2, 2, Color::White());
    const unsigned handle = t.glHandle();
    ASSERT_NE(handle, 0u);
    t.SetPixel(0, 0, Color(0, 0, 1));
    EXPECT_EQ(t.glHandle(), handle);
    std::vector<uint8_t> readBack(16);
    glBindTexture(GL_TEXTURE_2D, handle);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, readBack.data());
    // Bytes 0 and 2 are the red and blue of the changed pixel; byte 4 is the red of its white
    // neighbour.
    EXPECT_EQ(readBack[0], 0);
    EXPECT_EQ(readBack[2], 255);
    EXPECT_EQ(readBack[4], 255);
}
