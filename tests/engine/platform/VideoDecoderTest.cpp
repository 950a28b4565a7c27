/*
 * Decodes a clip from the source tree to its end, checking size, rate, frame count, rising times
 * and row order, then rewinds and compares the first frame again. A second test gives Open a path
 * with no file and a file of plain text, and expects null with the path in the reason.
 */
#include "engine/platform/VideoDecoder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/PlatformTestSupport.h"

namespace {

const std::string Clip = std::string(DS_SOURCE_DIR) + "/assets/resources/Video/PromoPinPanic.webm";

// Mean of the red, green and blue bytes of one row; alpha is left out. Row 4 of a picture 144 wide
// starts at byte 4 · 144 · 4 = 2304.
double AverageOfRow(const std::vector<uint8_t>& rgba, int width, int row) {
    double sum = 0;
    for (int x = 0; x < width; ++x)
        for (int c = 0; c < 3; ++c) sum += rgba[static_cast<size_t>((row * width + x) * 4 + c)];
    return sum / (width * 3);
}

TEST(VideoDecoderTest, AShippedClipDecodesInOrderWithTheBottomRowFirstAndRewinds) {
    std::string error;
    auto decoder = engine::VideoDecoder::Open(Clip, error);
    ASSERT_NE(decoder, nullptr) << error;
    EXPECT_EQ(decoder->width(), 144);
    EXPECT_EQ(decoder->height(), 256);
    EXPECT_DOUBLE_EQ(decoder->frameRate(), 15.0);
    std::vector<uint8_t> rgba, first;
    double t = 0, last = -1;
    int frames = 0;
    while (decoder->NextFrame(rgba, t)) {
        if (frames == 0) first = rgba;
        EXPECT_GT(t, last);
        last = t;
        ++frames;
    }
    EXPECT_TRUE(decoder->error().empty()) << decoder->error();
    // At 15 frames a second, 45 frames are three seconds of video.
    EXPECT_EQ(frames, 45);
    ASSERT_EQ(first.size(), 144u * 256u * 4u);
    // The game's renders have the dark blue banner at the bottom and the light sky at the top.
    EXPECT_LT(AverageOfRow(first, 144, 4), AverageOfRow(first, 144, 200));
    ASSERT_TRUE(decoder->Rewind());
    ASSERT_TRUE(decoder->NextFrame(rgba, t));
    EXPECT_EQ(rgba, first);
}

TEST(VideoDecoderTest, AMissingOrBrokenFileGivesAReasonInsteadOfADecoder) {
    platform_test::TempFolder dir;
    std::ofstream(dir / "junk.webm") << "not a video at all";
    for (const std::string& path : {dir / "missing.webm", dir / "junk.webm"}) {
        std::string error;
        EXPECT_EQ(engine::VideoDecoder::Open(path, error), nullptr);
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

}  // namespace
