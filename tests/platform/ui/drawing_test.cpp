/*
 * These tests check text measurement and drawing by comparing extents with each other and by
 * reading pixels back from bitmaps in memory. Each one sets up a UiDriver before it touches a font
 * or a bitmap. Widths are mostly compared with a tolerance of a pixel or two, since glyph
 * positions are rounded.
 */
#include "platform/ui/drawing.h"
#include "tests/platform/ui/recorder.h"

namespace {

TEST(Fonts, APositiveHeightIsTheCellAndAnyFaceGivesAFont)
{
    UiDriver ui;
    for (const int height : {8, 14, 36}) {
        const Font font{{.lfHeight = height, .lfFaceName = u"Tahoma"}};
        // Empty text has no width but keeps the full height of the line.
        EXPECT_EQ(font.GetTextExtent({}), (SIZE{0, height}));
        // A negative height measures the characters without the internal leading, so the same
        // number gives larger glyphs than a positive one.
        EXPECT_GT(Font{{.lfHeight = -height}}.GetTextExtent(u"Привет").cx, font.GetTextExtent(u"Привет").cx);
    }
    // INT32_MIN has no positive counterpart in 32 bits, so plainly negating it to get a size would
    // overflow.
    EXPECT_GT(Font{{.lfHeight = INT32_MIN}}.Height(), 0) << "a stored record may hold anything";
}

TEST(Fonts, PrefixExtentsAgreeWithThePiecesAndKeepPairsWhole)
{
    UiDriver ui;
    const Font font;
    const std::u16string text = u"AVffi Ж\r\n😀é سلام end";
    const std::vector<int> extents = font.GetPrefixExtents(text);
    // Entry n is the width of the first n units, so there is one more entry than units, beginning
    // with the empty prefix.
    ASSERT_EQ(extents.size(), text.size() + 1);
    EXPECT_TRUE(std::ranges::is_sorted(extents));
    // The cuts fall between A and V and inside "ffi", among others, where kerning or a ligature
    // could make the pieces differ from the whole.
    for (const size_t cut : {1, 2, 4, 7, 11, 13})
        EXPECT_NEAR(extents[cut] + font.GetTextExtent(text.substr(cut)).cx, extents.back(), 1) << cut;
    EXPECT_EQ(extents[7], extents[9]) << "CR LF";
    EXPECT_LT(extents[9], extents[10]);
    // The pair sits at units 9 and 10. Its full width is counted with the first half, so the
    // second adds nothing.
    EXPECT_EQ(extents[10], extents[11]) << "the second half of a pair";
}

TEST(Fonts, AnEmojiMadeOfSeveralIsOneCharacter)
{
    UiDriver ui;
    const int width = Font{}.GetTextExtent(u"👍").cx;
    for (const std::u16string_view emoji : {u"👍🏽", u"🇩🇪", u"👨\u200D👩\u200D👧"}) {
        const std::vector<int> extents = Font{}.GetPrefixExtents(emoji);
        // The whole sequence has the width of a single emoji, all of it on the first unit, so no
        // caret position falls inside.
        EXPECT_NEAR(extents[1], width, 1);
        EXPECT_EQ(extents.back(), extents[1]);
    }
}

TEST(Fonts, TextIsDrawnAsWideAsItIsMeasured)
{
    UiDriver ui;
    const std::u16string text = u"AVATAR office WAVE To, Ty. ffi fl AVATAR office WAVE|";
    Bitmap bitmap{{600, 30}};
    DC{bitmap}.TextOut({0, 0}, text);
    int inked = 600;
    // The scan runs leftwards along row 8 to the last inked pixel. The text ends in a vertical bar
    // so that there is ink at its right edge.
    while (inked > 0 && bitmap.GetPixel({inked - 1, 8}) == 0)
        --inked;
    EXPECT_NEAR(inked, Font{}.GetTextExtent(text).cx - 1, 2);
}

TEST(Drawing, LinesLeaveOutTheirEndAndOutlinesLieInside)
{
    constexpr uint32_t kRed = 0xFFFF0000;
    UiDriver ui;
    Bitmap bitmap{{20, 20}};
    // The copy is made before anything is drawn, and it must stay blank afterwards.
    const Bitmap before = bitmap;
    {
        DC dc{bitmap};
        const Pen pen{RGB(255, 0, 0)};
        // This paints x from 2 to 5 and leaves out 6. The upward line below paints y from 8 to 5
        // and leaves out 4, so the end is omitted in either direction.
        dc.Line({2, 1}, {6, 1}, pen);
        dc.Line({1, 8}, {1, 4}, pen);
        // The right and bottom edges are exclusive, so the outline runs from 10 to 14 and the
        // middle stays empty.
        dc.Rectangle({10, 10, 15, 15}, pen);
    }
    for (const POINT on : {POINT{2, 1}, {5, 1}, {1, 8}, {1, 5}, {10, 10}, {14, 14}})
        EXPECT_EQ(bitmap.GetPixel(on), kRed) << on.x << ',' << on.y;
    for (const POINT off : {POINT{1, 1}, {6, 1}, {3, 0}, {3, 2}, {1, 9}, {1, 4}, {9, 10}, {15, 14}, {12, 12}})
        EXPECT_EQ(bitmap.GetPixel(off), 0u) << off.x << ',' << off.y;
    EXPECT_EQ(before.GetPixel({2, 1}), 0u);
}

TEST(Drawing, AlphaBlendTakesAPartAndFadesIt)
{
    UiDriver ui;
    const uint32_t pixels[] = {0xFF0000FF, 0xFF00FF00};
    // Three pixels are asked for and two given, so the bitmap is empty.
    EXPECT_FALSE(Bitmap({3, 1}, pixels));
    Bitmap target{{4, 4}};
    DC{target}.AlphaBlend({0, 0, 4, 4}, Bitmap{{2, 1}, pixels}, {0, 0, 1, 1}, 128);
    EXPECT_NEAR(target.GetPixel({3, 3}) >> 24, 128, 1);
    // Only the blue source pixel is stretched over the target, and no green from its neighbour may
    // be blended in at the edge.
    EXPECT_EQ(target.GetPixel({3, 3}) & 0xFFFF00, 0u);
}

} // namespace
