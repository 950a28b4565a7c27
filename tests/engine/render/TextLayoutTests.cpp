// Text layout: line breaks, wrapping (also between CJK characters),
// alignment, truncation and best fit. Sizes are font units, the same
// headless and in a window.

#include "engine/render/Font.h"
#include "engine/render/TextGenerator.h"
#include "RenderTestSupport.h"

namespace {

using engine::Font;
using engine::TextAnchor;
using engine::TextGenerationSettings;
using engine::TextGenerator;
using engine::TextLayout;

// Lays out short texts in boxes of known size and checks the lines and glyphs written to a
// TextLayout. Box() fills in the settings that the layout tests start from, and a test then
// changes alignment, overflow or best fit. The checks need real glyph widths, so the fixture skips
// its tests when the default font is not valid.
class RenderText : public presentation_test::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        // Skipping in SetUp keeps the test body from running, while TearDown still runs and resets
        // the world.
        if (!Font::GetDefault()->valid()) GTEST_SKIP() << "no system fonts (fonts-dejavu, fonts-wqy-microhei)";
    }
    TextGenerationSettings Box(float w, float h, float size = 40) {
        TextGenerationSettings s;
        s.font = Font::GetDefault();
        s.fontSize = size;
        s.extents = {w, h};
        return s;
    }
};

TEST_F(RenderText, LevelPassedLaysOutAsTwoLines) {
    TextLayout l;
    auto s = Box(600, 300, 60);
    s.alignment = TextAnchor::MiddleCenter;
    TextGenerator::Layout("Level 12\nPassed!", s, l);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(l.lines[0].glyphCount, 7);  // "Level12" without the space
    EXPECT_EQ(l.lines[1].glyphCount, 7);
    // Heights grow upward, so the first line has the larger baseline.
    EXPECT_GT(l.lines[0].baseline, l.lines[1].baseline);
    EXPECT_NEAR(l.lines[0].baseline - l.lines[1].baseline, Font::GetDefault()->LineHeight(60), 1e-3f);
    // Centred: each line's middle is the box's middle.
    for (const auto& line : l.lines) {
        const auto& first = l.glyphs[static_cast<size_t>(line.firstGlyph)];
        // The first glyph's x is the line's left edge; half the width further on must be 600 / 2 =
        // 300.
        EXPECT_NEAR(first.x + line.width * 0.5f, 300.0f, 1e-3f);
    }
}

TEST_F(RenderText, WrapsAtSpacesAndKeepsEveryLineInsideTheWidth) {
    TextLayout l;
    auto s = Box(300, 1000, 40);
    TextGenerator::Layout("tap the screen to cut every rope", s, l);
    ASSERT_GT(l.lines.size(), 1u);
    for (const auto& line : l.lines) EXPECT_LE(line.width, 300.0f + 1e-3f);
    // Nothing is lost: every letter is placed once.
    EXPECT_EQ(l.glyphs.size(), std::string("tapthescreentocuteveryrope").size());
}

TEST_F(RenderText, JapaneseAndChineseBreakBetweenAnyTwoCharacters) {
    TextLayout l;
    auto s = Box(200, 1000, 40);
    TextGenerator::Layout("ロープを切ってピンを倒そう通关", s, l);
    // There are no spaces to break at. At a full 40 units each, five characters fit in 200, so the
    // 15 here need three lines.
    ASSERT_GT(l.lines.size(), 2u);
    for (const auto& line : l.lines) EXPECT_LE(line.width, 200.0f + 1e-3f);
    EXPECT_TRUE(Font::GetDefault()->HasCharacter(U'通'));
    EXPECT_TRUE(Font::GetDefault()->HasCharacter(U'レ'));
    EXPECT_EQ(Font::GetDefault()->FaceFor(U'A'), 0);
    EXPECT_GT(Font::GetDefault()->FaceFor(U'关'), 0);  // from the fallback face
}

TEST_F(RenderText, TruncateHidesLinesThatDoNotFitAndOverflowKeepsThem) {
    TextLayout l;
    auto s = Box(500, 70, 40);  // room for one line
    TextGenerator::Layout("one\ntwo\nthree", s, l);
    EXPECT_EQ(l.lines.size(), 1u);
    // totalLines counts what the text needs, before truncation, while lines holds only what
    // fitted.
    EXPECT_EQ(l.totalLines, 3);
    s.verticalOverflow = engine::VerticalWrapMode::Overflow;
    // The layout object is used again; three lines and not four show that it is filled afresh, not
    // added to.
    TextGenerator::Layout("one\ntwo\nthree", s, l);
    EXPECT_EQ(l.lines.size(), 3u);
}

TEST_F(RenderText, BestFitShrinksUntilTheTextFits) {
    TextLayout l;
    auto s = Box(200, 60, 80);
    s.bestFit = true;
    s.minSize = 10;
    s.maxSize = 80;
    TextGenerator::Layout("CONTINUE?", s, l);
    // The size starts at the maximum, so anything below 80 shows that it was reduced, with minSize
    // as the floor.
    EXPECT_LT(l.fontSize, 80.0f);
    EXPECT_GE(l.fontSize, 10.0f);
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_LE(l.lines[0].width, 200.0f);
}

TEST_F(RenderText, MetricsScaleWithTheSize) {
    const Font* f = Font::GetDefault();
    // Advances grow in step with the size and are not rounded to whole units, which would break
    // the exact doubling.
    EXPECT_NEAR(f->Advance(U'W', 80), 2.0f * f->Advance(U'W', 40), 1e-4f);
    EXPECT_GT(f->Ascender(40), 0.0f);
    EXPECT_LT(f->Descender(40), 0.0f);
}

}  // namespace
