/*
 * Checks how clsDXBitmapFont draws text from a sheet of glyph cells. The tests draw on a screen
 * filled with Paper and compare single pixels with GlyphPixel, which gives the expected value for
 * a cell and a place in it. Later tests cover the cell arithmetic, the transparent key, a picture
 * shared by two fonts and the report for a missing file.
 */
#include "render/BitmapFont.h"
#include "tests/render/TablePictures.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

using namespace corvane::testing;

// Cells count from the space, code 32. Without the cast a code above 127 could be negative: '\xC8'
// has to give 200 - 32 = 168. Control codes do give negative cells, such as -23 for a tab.
constexpr int Cell(char c) { return static_cast<unsigned char>(c) - 32; }

std::uint16_t At(const DrawState& s, int x, int y) { return s.BackBuffer.Row(y)[x]; }

// The top-left pixel of c's glyph lands at (x, y), and the pixel left of it
// is not c's.
void ExpectGlyphAt(const DrawState& s, char c, int x, int y)
{
    EXPECT_EQ(At(s, x, y), GlyphPixel(SheetFont, Cell(c), 0, 0)) << c << " at " << x;
    // Row 26 is the bottom of a cell 27 high. Column 15 is the last one that stays visible in all
    // the cases here: with A at 12 and B at 28, column 16 is already covered.
    EXPECT_EQ(At(s, x + 15, y + 26), GlyphPixel(SheetFont, Cell(c), 15, 26)) << c;
    EXPECT_NE(At(s, x - 1, y), GlyphPixel(SheetFont, Cell(c), 5, 0)) << c;
}

bool Untouched(const DrawState& s)
{
    return std::all_of(s.BackBuffer.Pixels.begin(), s.BackBuffer.Pixels.end(), [](auto p) { return p == Paper; });
}

TEST(BitmapFont, AdvancesSeventeenPixelsAndTheNextGlyphCoversTheLastTwoColumns)
{
    clsDXBitmapFont font = GlyphFont(SheetFont);
    DrawState s = PaperScreen();
    font.XPos = 100;
    font.YPos = 50;
    font.DrawText(s, "AB", true);
    ExpectGlyphAt(s, 'A', 100, 50);
    ExpectGlyphAt(s, 'B', 117, 50);
    // B starts at 100 + 17 = 117, so x 116 still shows column 16 of A, whose columns 17 and 18 are
    // covered. B is 19 wide and ends at 135, which leaves 136 as Paper.
    EXPECT_EQ(At(s, 116, 50), GlyphPixel(SheetFont, Cell('A'), 16, 0));
    EXPECT_EQ(At(s, 118, 50), GlyphPixel(SheetFont, Cell('B'), 1, 0));
    EXPECT_EQ(At(s, 136, 50), Paper);
}

TEST(BitmapFont, RoundsThePositionHalvesToEven)
{
    struct Case {
        float XPos, YPos;
        int FirstX, SecondX, Y;
    };
    // The advance is added before rounding, so the distance between two glyphs varies: 10.5 and
    // 27.5 become 10 and 28, 18 pixels apart, while 11.5 and 28.5 become 12 and 28, only 16 apart.
    constexpr Case cases[] = {
        {10.5F, 20.5F, 10, 28, 20}, // 27.5 for the second glyph goes up to 28
        {11.5F, 21.5F, 12, 28, 22}, // 28.5 goes down to 28
        {10.4F, 19.6F, 10, 27, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.XPos);
        clsDXBitmapFont font = GlyphFont(SheetFont);
        DrawState s = PaperScreen();
        font.XPos = c.XPos;
        font.YPos = c.YPos;
        font.DrawText(s, "AB", true);
        ExpectGlyphAt(s, 'A', c.FirstX, c.Y);
        ExpectGlyphAt(s, 'B', c.SecondX, c.Y);
    }
}

TEST(BitmapFont, CodesBelowThirtyTwoDrawNothingButKeepTheirPlace)
{
    clsDXBitmapFont font = GlyphFont(SheetFont);
    std::string controls;
    for (char c = 1; c < 32; ++c)
        controls += c;
    DrawState s = PaperScreen();
    font.XPos = 40;
    font.YPos = 40;
    font.DrawText(s, controls, true);
    // Without transparency even a space leaves pixels behind, so a clean screen shows that no cell
    // at all is drawn for these codes.
    font.DrawText(s, controls, false);
    EXPECT_TRUE(Untouched(s));

    font.DrawText(s, "A\tB", true);
    ExpectGlyphAt(s, 'A', 40, 40);
    ExpectGlyphAt(s, 'B', 40 + 2 * 17, 40);
    // A covers 40 to 58 and B starts at 74, so x 60 belongs to the tab alone.
    EXPECT_EQ(At(s, 60, 40), Paper); // where the tab would stand
}

TEST(BitmapFont, KeyedSpaceAndEmptyTextLeaveTheDestination)
{
    clsDXBitmapFont font = GlyphFont(SheetFont);
    DrawState s = PaperScreen();
    font.XPos = 10;
    font.YPos = 10;
    font.DrawText(s, "", true);
    font.DrawText(s, "   ", true);
    EXPECT_TRUE(Untouched(s));
    font.DrawText(s, " ", false);
    // The space is made of the key colour, which an opaque draw copies like any other.
    EXPECT_EQ(At(s, 10, 10), KeyColour);
}

TEST(BitmapFont, CellsBeyondThePictureDrawNothing)
{
    clsDXBitmapFont font = GlyphFont(SheetFont);
    DrawState s = PaperScreen();
    font.DrawText(s, "\xC8\xFF", true); // cells 168 and 223: rows 8 and 11 of a 5-row picture
    EXPECT_TRUE(Untouched(s));
}

TEST(BitmapFont, TextPastTheRightEdgeShowsTheVisiblePartOnly)
{
    clsDXBitmapFont font = GlyphFont(SheetFont);
    DrawState s = PaperScreen();
    font.XPos = 770;
    font.YPos = 0;
    font.DrawText(s, "ABC", true);
    ExpectGlyphAt(s, 'A', 770, 0);
    EXPECT_EQ(At(s, 787, 0), GlyphPixel(SheetFont, Cell('B'), 0, 0));
    // B starts at 787, so x 799 is its column 12. C would start at 770 + 34 = 804, past the edge.
    EXPECT_EQ(At(s, 799, 0), GlyphPixel(SheetFont, Cell('B'), 12, 0));
    const auto fromC = std::count_if(s.BackBuffer.Pixels.begin(), s.BackBuffer.Pixels.end(), [](auto p) {
        // Values from C's first pixel up to the first pixel of the next cell count as C's.
        return p >= GlyphPixel(SheetFont, Cell('C'), 0, 0) && p < GlyphPixel(SheetFont, Cell('C') + 1, 0, 0);
    });
    EXPECT_EQ(fromC, 0);
}

TEST(BitmapFont, CellOfCodeFiftyTwoIsColumnZeroRowOne)
{
    const clsDXBitmapFont font = GlyphFont(SheetFont);
    // Code 52 is cell 20, the first of the second row of 20. Right and Bottom lie one past the
    // cell: 0 + 19 and 27 + 27.
    const BlitRect four = font.CellRect(Cell('4'));
    EXPECT_EQ(four.Left, 0);
    EXPECT_EQ(four.Top, 27);
    EXPECT_EQ(four.Right, 19);
    EXPECT_EQ(four.Bottom, 54);
    const BlitRect tab = font.CellRect(9 - 32);
    // Cell -23 lies before the sheet, so at least one of its edges must be negative.
    EXPECT_LT(std::min(tab.Left, tab.Top), 0);
}

TEST(BitmapFont, SetTransColorKeepsTheKeyForOtherValues)
{
    clsDXBitmapFont font = GlyphFont(SheetFont);
    font.SetTransColor(3);
    EXPECT_TRUE(font.Picture().HasKey);
    EXPECT_EQ(font.Picture().Key, KeyColour);
    font.SetTransColor(1);
    EXPECT_EQ(font.Picture().Key, 0);
}

// Fonts share one picture; a key changed on one of them is that font's only.
TEST(BitmapFont, AKeyChangedOnASharedPictureLeavesTheOtherFontsAlone)
{
    const clsDXBitmapFont first = GlyphFont(SheetFont);
    clsDXBitmapFont second;
    second.UsePicture(first.SharedPicture(), GlyphW, GlyphH, GlyphColumns);
    second.SetTransColor(2); // the key it already has: still shared
    EXPECT_EQ(second.SharedPicture(), first.SharedPicture());
    // A key that really differs gives this font a picture of its own with the same pixels, so the
    // first font keeps its key.
    second.SetTransColor(1);
    EXPECT_EQ(second.Picture().Key, 0);
    EXPECT_EQ(first.Picture().Key, KeyColour);
    EXPECT_EQ(second.Picture().Pixels, first.Picture().Pixels);

    DrawState a = PaperScreen();
    DrawState b = PaperScreen();
    // The space's cell is all KeyColour: hidden by the first font's key only.
    first.DrawText(a, " ", true);
    second.DrawText(b, " ", true);
    EXPECT_TRUE(Untouched(a));
    EXPECT_FALSE(Untouched(b));
}

TEST(BitmapFont, AMissingPictureReportsWithTheFontHeading)
{
    clsDXBitmapFont font;
    PictureStore store;
    const auto report = font.CreateSpriteFromFile("/nonexistent/fntDigit.bmp", 19, 27, 20, store);
    ASSERT_TRUE(report);
    // The heading names the font's method, not CreateSurfaceFromFile() as a plain surface load
    // does.
    const std::string start = "Error in function clsDXBitmapFont.CreateSpriteFromFile() \r\nError Number: 1\r\n";
    EXPECT_EQ(report->Text.substr(0, start.size()), start);
}

} // namespace
} // namespace corvane
