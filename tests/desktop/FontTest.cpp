/*
 * Checks the font code from bytes to glyph quads: decoding UTF-8, laying text out in a rectangle,
 * and baking glyphs into atlases. The layout tests load one real font and judge the returned quads
 * by their positions and by where in the atlas they point, without drawing anything. Positions are
 * in pixels with y growing upwards.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/backend/gl/Font.h"

namespace {
TEST(Utf8, DecodesAndReplacesMalformedBytes) {
    struct Case {
        std::string text;
        std::vector<uint32_t> want;
    };
    // A bad byte gives one U+FFFD and decoding resumes at the next byte that could start a
    // character, so the bracket after a broken lead byte survives. In these literals a hex escape
    // swallows every hex digit that follows it; the z after \x80 is not one, but a letter from a
    // to f would be.
    const Case cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xC3\xA9", {0xE9}},                     // é
        {"\xE2\x82\xAC", {0x20AC}},               // €
        {"\xF0\x9F\x99\x82", {0x1F642}},          // four bytes
        {"a\x80z", {'a', 0xFFFD, 'z'}},           // stray continuation byte
        {"\xC3", {0xFFFD}},                       // cut short at the end
        {"\xE2\x28\xA1", {0xFFFD, '(', 0xFFFD}},  // broken sequence: resynchronises
    };
    for (const auto& c : cases) EXPECT_EQ(Font::DecodeUtf8(c.text), c.want) << c.text;
}

class FontLayout : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test goes on with an
        // unloaded font.
        ASSERT_TRUE(font.Load(std::string(PINBAND_GAME_CONTENT) + "/fonts/DejaVuSans.ttf"));
    }
    Font font;
};

// Distinct baselines among the quads (rows of text), from the quads' bottoms rounded to whole pixels.
size_t Rows(const std::vector<GlyphQuad>& quads, float lineHeight) {
    std::vector<int> rows;
    // Quads whose max.y lies in the same slice of lineHeight count as one row: with 23, both 70
    // and 90 give 3, while 95 gives 4. Sorting comes first because unique merges only neighbours.
    for (const auto& q : quads) rows.push_back(static_cast<int>(std::floor(q.max.y / lineHeight)));
    std::sort(rows.begin(), rows.end());
    return static_cast<size_t>(std::unique(rows.begin(), rows.end()) - rows.begin());
}

TEST_F(FontLayout, WrapsAtWordsAndBreaksAtNewlines) {
    TextStyle style;
    style.pixelSize = 20;
    auto oneLine = font.Layout("tap a free band", style, {1000, 100});
    EXPECT_EQ(Rows(oneLine, 23), 1u);
    EXPECT_EQ(oneLine.size(), 12u);  // spaces draw nothing
    // The box is made just wide enough for the first three words, so "band" has to move to a
    // second row whatever the font's exact widths are.
    float width = font.LineWidth("tap a free", style.pixelSize);
    auto wrapped = font.Layout("tap a free band", style, {width + 1, 100});
    EXPECT_EQ(Rows(wrapped, 23), 2u);
    EXPECT_EQ(wrapped.size(), 12u);
    for (const auto& q : wrapped) EXPECT_LE(q.max.x, width + 2);
    EXPECT_EQ(Rows(font.Layout("one\ntwo", style, {1000, 100}), 23), 2u);
    style.wrap = false;
    EXPECT_EQ(Rows(font.Layout("tap a free band", style, {width + 1, 100}), 23), 1u);
}

// The colour-blind symbols' shapes are in the atlas: each draws its own glyph, not the stand-in '?'.
TEST_F(FontLayout, TheSymbolShapesAreBaked) {
    TextStyle style;
    style.pixelSize = 40;
    const auto unknown = font.Layout("?", style, {1000, 100});
    ASSERT_EQ(unknown.size(), 1u);
    for (const char* symbol : {"●", "▲", "★", "✚", "■", "◆", "▼", "♥", "♣", "✖", "○"}) {
        const auto quads = font.Layout(symbol, style, {1000, 100});
        ASSERT_EQ(quads.size(), 1u) << symbol;
        // uvMin is the glyph's place in the atlas, so equal values mean the same picture. Both
        // layouts use one style and hence the same atlas, which makes them comparable.
        EXPECT_NE(quads[0].uvMin, unknown[0].uvMin) << symbol;
    }
}

TEST_F(FontLayout, AlignsInsideTheRectangle) {
    TextStyle style;
    style.pixelSize = 30;
    Vector2 rect{400, 200};
    auto edges = [&](TextAlignX x, TextAlignY y) {
        style.alignX = x;
        style.alignY = y;
        auto quads = font.Layout("Level", style, rect);
        // Starts inside out so that the first quad replaces every value. Width and height hold the
        // largest x and y here, not sizes, which is why the centre below is half the sum of two
        // edges.
        Rect r{1e9f, 1e9f, -1e9f, -1e9f};
        for (const auto& q : quads) {
            r.x = std::min(r.x, q.min.x);
            r.y = std::min(r.y, q.min.y);
            r.width = std::max(r.width, q.max.x);
            r.height = std::max(r.height, q.max.y);
        }
        return r;  // min x, min y, max x, max y
    };
    Rect left = edges(TextAlignX::Left, TextAlignY::Top);
    EXPECT_NEAR(left.x, 0, 4);
    // Top alignment puts the text's upper edge near the rectangle's full height, bottom alignment
    // its lower edge near 0. The margins allow for the space a font leaves around its letters.
    EXPECT_NEAR(left.height, rect.y, 10);
    Rect right = edges(TextAlignX::Right, TextAlignY::Bottom);
    EXPECT_NEAR(right.width, rect.x, 4);
    EXPECT_NEAR(right.y, 0, 10);
    Rect centre = edges(TextAlignX::Center, TextAlignY::Middle);
    EXPECT_NEAR((centre.x + centre.width) / 2, rect.x / 2, 3);
    EXPECT_NEAR((centre.y + centre.height) / 2, rect.y / 2, 6);
}

TEST_F(FontLayout, UnknownCharactersDrawAsQuestionMarks) {
    TextStyle style;
    auto unknown = font.Layout("\xE4\xB8\xAD", style, {500, 100});  // a CJK character: not baked
    auto question = font.Layout("?", style, {500, 100});
    ASSERT_EQ(unknown.size(), 1u);
    ASSERT_EQ(question.size(), 1u);
    EXPECT_EQ(unknown[0].uvMin, question[0].uvMin);
}

// Sizes 40 and 41 get one atlas, 12 another. The reference to the first is read again after the
// later calls, so baking a further size must not move the atlases already handed out. Pixels hold
// one byte each.
TEST_F(FontLayout, AtlasesAreSharedBetweenNearbySizesAndHoldCoverage) {
    const FontAtlas& a = font.Atlas(40);
    const FontAtlas& b = font.Atlas(41);
    EXPECT_EQ(a.id, b.id);
    EXPECT_NE(font.Atlas(12).id, a.id);
    EXPECT_EQ(a.pixels.size(), static_cast<size_t>(a.width) * static_cast<size_t>(a.height));
    EXPECT_TRUE(std::any_of(a.pixels.begin(), a.pixels.end(), [](uint8_t p) { return p > 200; }));
}

TEST(Font, RejectsWhatIsNotAFont) {
    Font font;
    EXPECT_FALSE(font.LoadFromMemory({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', '!', '!'}));
    EXPECT_FALSE(font.loaded());
    // After a failed load, layout must still be callable and return no quads.
    EXPECT_TRUE(font.Layout("x", TextStyle{}, {100, 100}).empty());
}
}  // namespace
