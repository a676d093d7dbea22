/*
 * Checks the score sheet shown at the end of a match on three levels. The text tests compare
 * single rows as strings for each layout. One drawing test rebuilds the expected frame from
 * sprites and fonts and compares every pixel, while the others measure where glyphs and rules
 * landed in a drawn frame. All the drawing tests set GameState to EndOfMatch before calling
 * DrawTable, since that state brings up the sheet instead of the cards.
 */
#include "platform/Sprite.h"
#include "render/DrawTable.h"
#include "render/ScoreSheet.h"
#include "render/ScoreSheetText.h"
#include "tests/render/TablePictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace corvane {
namespace {

using namespace corvane::testing;

void SetNames(GameData& g, const std::array<std::string_view, 4>& names)
{
    for (std::size_t s = 0; s < names.size(); ++s)
        g.Seat[s].PlayerName = names[s];
}

// Player count and partnership flag go in through PlayOptions, and LayoutOf later picks the sheet
// layout from the game. Seat 0 has an empty name because the header calls that column Me or We.
// All four seats are named even for three players; the fourth name must then stay off the sheet.
GameData Players(int count, bool partnerships)
{
    PlayOptions options;
    options.PlayerCount = static_cast<std::int16_t>(count);
    options.Partnerships = partnerships;
    GameData g(options);
    SetNames(g, {"", "Pete", "Mia ", "Tim "});
    return g;
}

TEST(ScoreSheetText, NumberFieldsAreRightAligned)
{
    struct Case {
        std::int16_t Value, Width;
        std::string_view Expected;
    };
    // The width is a minimum and includes the minus sign: -3 in width 5 gets three spaces. Longer
    // numbers are never cut, so 12345 in width 4 keeps its five digits. -32768 is the smallest
    // 16-bit value, whose positive counterpart does not fit the type.
    constexpr Case cases[] = {
        {7, 5, "    7"}, {7, 4, "   7"},  {0, 4, "   0"},      {12, 5, "   12"},
        {-3, 5, "   -3"}, {1234, 4, "1234"}, {12345, 4, "12345"}, {-32768, 5, "-32768"},
    };
    for (const Case& c : cases) {
        LineText t;
        AppendNumberField(t, c.Value, c.Width);
        EXPECT_EQ(t.View(), c.Expected) << c.Value;
    }
}

TEST(ScoreSheetText, RowsOfTheThreeLayouts)
{
    struct Case {
        int Players;
        bool Partnerships;
        SheetLayout Layout;
        std::string_view Header, Row, Totals;
    };
    // The last case sets the partnership flag for three players and still expects the three-player
    // layout, so the flag counts only with four. In the four-player header "Mia " loses its
    // trailing space and is right-aligned to five characters, like the numbers below it.
    constexpr Case cases[] = {
        {3, false, SheetLayout::ThreePlayers, "   Me  Pete  Mia ", "    7    0   12", "   17    2   30"},
        {4, true, SheetLayout::Teams, "   We   They ", "    7    0", "   17    2"},
        {4, false, SheetLayout::FourPlayers, "   Me Pete  Mia  Tim", "    7    0   12   -1", "   17    2   30  100"},
        {3, true, SheetLayout::ThreePlayers, "   Me  Pete  Mia ", "    7    0   12", "   17    2   30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Header);
        GameData g = Players(c.Players, c.Partnerships);
        g.HandScore[0][0] = 7;
        g.HandScore[1][0] = 0;
        g.HandScore[2][0] = 12;
        g.HandScore[3][0] = -1;
        g.TotalScore = {17, 2, 30, 100};
        ASSERT_EQ(LayoutOf(g), c.Layout);
        // One buffer serves all three rows. Each call has to replace the text left by the call
        // before, or the comparisons of the second and third row would fail.
        LineText t;
        FormatHeaderRow(c.Layout, g, t);
        EXPECT_EQ(t.View(), c.Header);
        // Rows are numbered from 1 while HandScore is indexed from 0, so row 1 shows the values
        // stored at index 0 above.
        FormatScoreRow(c.Layout, g, 1, t);
        EXPECT_EQ(t.View(), c.Row);
        FormatTotalsRow(c.Layout, g, t);
        EXPECT_EQ(t.View(), c.Totals);
    }
}

// The sheet as it must look, built from the pictures and fonts one by one.
struct SheetCase {
    const char* Name;
    int Players;
    bool Partnerships;
    int Rows;
    std::string_view Result;
    // Pixels by which the text rows start left of x 273: an indent of 60 puts them at 213, one of
    // 75 at 198.
    int Indent;
    std::string_view Header, LastRow, Totals;
    int RuleX, RuleLength; // both rules: four players' run on one column further
    int ResultIndent;
};

// LastRow and Totals follow from the scores the test fills in: column col holds (col + 1) * k
// after hand k, so the second column reads 20 after hand 10 and its total is 2 * (1 + ... + 10) =
// 110. The case with a single hand has totals equal to its only row, and its empty result must
// leave the result line blank.
constexpr SheetCase SheetCases[] = {
    {"three players after hand 10", 3, false, 10, "We Won!", 60, "   Me  Pete  Mia ", "   10   20   30",
     "   55  110  165", 223, 300, 60},
    {"partnerships after hand 10", 4, true, 10, "We lost!", 40, "   We   They ", "   10   20", "   55  110", 223, 300,
     40},
    {"four players after hand 10", 4, false, 10, "We Won!", 75, "   Me Pete  Mia  Tim", "   10   20   30   40",
     "   55  110  165  220", 208, 400, 60},
    {"four players after hand 1", 4, false, 1, "", 75, "   Me Pete  Mia  Tim", "    1    2    3    4",
     "    1    2    3    4", 208, 400, 60},
};

TEST(ScoreSheet, DrawsPageRulesAndRowsAtTheirAnchors)
{
    for (const SheetCase& c : SheetCases) {
        SCOPED_TRACE(c.Name);
        GameData g = Players(c.Players, c.Partnerships);
        g.GameState = StateId::EndOfMatch;
        g.SheetRows = static_cast<std::int16_t>(c.Rows);
        g.ResultText = c.Result;
        for (std::size_t col = 0; col < 4; ++col) {
            for (std::size_t k = 0; k < 10; ++k) // rows past SheetRows hold data that must not show
                g.HandScore[col][k] = static_cast<std::int16_t>((col + 1) * (k + 1));
            g.TotalScore[col] = static_cast<std::int16_t>(c.Rows == 10 ? 55 * (col + 1) : col + 1);
        }
        // A card that the background must cover.
        g.Seat[0].Hand[0] = CardRec{.X = 400, .Y = 300, .Card = 5, .Present = true};

        Graphics gfx = TablePictures();
        DrawState actual = PaperScreen();
        DrawTable(g, gfx, actual, TableClock{});

        // A separate set of pictures and fonts for the expected frame, so that positions set by
        // write cannot touch the fonts that DrawTable used.
        Graphics pen = TablePictures();
        DrawState expected = PaperScreen();
        // The order matters, since later pictures cover earlier ones: the background hides
        // everything, the page lies on it, and the rules and text come on top of the page.
        BlitSprite(expected, pen.SurfBackground, {}, 0, 0, false);
        BlitSprite(expected, pen.SurfScorePage, {}, 156, 4, true);
        BlitSprite(expected, KeyedSolid(c.RuleLength, 3, RuleColour), {}, c.RuleX, 117, true);
        // The vertical line between the two columns belongs to the partnership sheet alone.
        if (c.Partnerships)
            BlitSprite(expected, pen.SurfLineVert, {}, 336, 64, true);
        BlitSprite(expected, KeyedSolid(c.RuleLength, 3, LowerRuleColour), {}, c.RuleX, 430, true);
        clsDXBitmapFont& font = pen.FontSheet[0];
        const auto write = [&](int x, int y, std::string_view text) {
            font.XPos = static_cast<float>(x);
            font.YPos = static_cast<float>(y);
            font.DrawText(expected, text, true);
        };
        write(273 - c.Indent, 94, c.Header);
        const SheetLayout layout = LayoutOf(g);
        LineText row;
        // Rows before the last are formatted by FormatScoreRow, whose texts have their own test,
        // and the last is written from the literal in the table. Row k sits at 94 + 31 * k, so row
        // 10 lands at 404, above the lower rule at 430. With one row the loop does not run.
        for (int k = 1; k < c.Rows; ++k) {
            FormatScoreRow(layout, g, k, row);
            write(273 - c.Indent, 94 + 31 * k, row.View());
        }
        write(273 - c.Indent, 94 + 31 * c.Rows, c.LastRow);
        write(273 - c.Indent, 438, c.Totals);
        write(273 - c.ResultIndent, 469, c.Result);
        pen.FontDeluxe.XPos = 5;
        pen.FontDeluxe.YPos = 572;
        pen.FontDeluxe.DrawText(expected, MarkText, true);

        EXPECT_TRUE(actual.BackBuffer.Pixels == expected.BackBuffer.Pixels);
    }
}

// Horizontal runs of sheet-font glyphs along pixel row y, read back from the
// frame: every glyph pixel names its font, and spaces draw nothing.
struct GlyphRun {
    int Left = 0;
    int Right = 0; // exclusive
};

std::vector<GlyphRun> GlyphRuns(const DrawState& s, int y)
{
    // Accepts the pixel values from the sheet font's first up to, but not including, the next
    // font's first, so rules, page and other fonts are passed over.
    const auto isSheetGlyph = [](std::uint16_t p) {
        return p >= GlyphPixel(SheetFont, 0, 0, 0) && p < GlyphPixel(SheetFont + 1, 0, 0, 0);
    };
    std::vector<GlyphRun> runs;
    const std::uint16_t* row = s.BackBuffer.Row(y);
    for (int x = 0; x < s.BackBuffer.Width; ++x) {
        if (!isSheetGlyph(row[x]))
            continue;
        // A pixel that does not touch the last run opens a new, empty one, which the line below
        // then widens. Glyph pixels at 10, 11, 12 and 20 give the runs 10 to 13 and 20 to 21. The
        // spaces between columns thus split a row into one run per name or number.
        if (runs.empty() || runs.back().Right != x)
            runs.push_back({x, x});
        runs.back().Right = x + 1;
    }
    return runs;
}

struct ColumnCase {
    const char* Name;
    bool Partnerships;
    std::array<std::string_view, 4> Names;
    std::array<std::int16_t, 4> Row;
    std::array<std::int16_t, 4> Totals;
};

// The partnership cases use just the first two entries of Row and Totals, because that sheet has
// two columns. One-digit and two-digit scores are mixed so that a column whose place depended on
// the width of its neighbour would be noticed.
constexpr ColumnCase ColumnCases[] = {
    {"four-letter names", false, {"", "Nick", "Rick", "Bill"}, {0, 10, 3, 9}, {55, 9, 30, 1}},
    {"names ending in spaces", false, {"", "Ed  ", "Tom ", "Ted "}, {3, 3, 2, 2}, {15, 11, 19, 10}},
    {"partnerships, one digit and two", true, {"", "Nick", "Rick", "Bill"}, {5, 10, 0, 0}, {27, 28, 0, 0}},
    {"partnerships, two digits and one", true, {"", "Ed  ", "Tom ", "Ted "}, {10, 1, 0, 0}, {46, 9, 0, 0}},
};

TEST(ScoreSheet, EveryScoreStandsUnderItsOwnName)
{
    constexpr int InsideGlyphs = 5; // a pixel row through the middle of a text row
    for (const ColumnCase& c : ColumnCases) {
        SCOPED_TRACE(c.Name);
        GameData g = Players(4, c.Partnerships);
        SetNames(g, c.Names);
        g.GameState = StateId::EndOfMatch;
        g.SheetRows = 1;
        for (std::size_t col = 0; col < 4; ++col) {
            g.HandScore[col][0] = c.Row[col];
            g.TotalScore[col] = c.Totals[col];
        }
        Graphics gfx = TablePictures();
        DrawState frame = PaperScreen();
        DrawTable(g, gfx, frame, TableClock{});

        const std::size_t columns = c.Partnerships ? 2 : 4;
        const std::vector<GlyphRun> names = GlyphRuns(frame, g.Layout.SheetY + InsideGlyphs);
        // Stops the test before the loops below index names by column; the same check on scores
        // guards the second list.
        ASSERT_EQ(names.size(), columns);
        // Looks at the first score row and at the totals row. The cast makes both list elements
        // int, as a braced list in a range-for needs a single type.
        for (const int y : {g.Layout.SheetY + g.Layout.SheetRowStep, static_cast<int>(g.Layout.SheetTotalY)}) {
            SCOPED_TRACE(y);
            const std::vector<GlyphRun> scores = GlyphRuns(frame, y + InsideGlyphs);
            ASSERT_EQ(scores.size(), columns);
            for (std::size_t col = 0; col < columns; ++col) {
                EXPECT_GE(scores[col].Left, names[col].Left) << "column " << col;
                EXPECT_LE(scores[col].Right, names[col].Right) << "column " << col;
            }
        }
    }
}

// Measured on the drawn frame, for every layout: each rule runs under every
// glyph of the header and totals rows, and the result line starts right of
// the page's red margin.
TEST(ScoreSheet, RulesSpanEveryColumnAndTheResultClearsTheMargin)
{
    struct Case {
        const char* Name;
        int Players;
        bool Partnerships;
    };
    for (const Case& c : {Case{"three players", 3, false}, Case{"partnerships", 4, true},
                          Case{"four players", 4, false}}) {
        SCOPED_TRACE(c.Name);
        GameData g = Players(c.Players, c.Partnerships);
        SetNames(g, {"", "Nick", "Rick", "Bill"});
        g.GameState = StateId::EndOfMatch;
        g.SheetRows = 10;
        g.ResultText = "We Won!";
        for (std::size_t col = 0; col < 4; ++col)
            g.TotalScore[col] = 100; // the widest totals
        Graphics gfx = TablePictures();
        DrawState frame = PaperScreen();
        DrawTable(g, gfx, frame, TableClock{});

        // Leftmost and rightmost pixel of one colour in a row, with the right end exclusive. If
        // the colour is missing, Left stays at 1 << 30 and Right at -1, so both rule checks below
        // fail instead of passing by accident.
        const auto runOf = [&](int y, std::uint16_t colour) {
            GlyphRun run{1 << 30, -1};
            for (int x = 0; x < frame.BackBuffer.Width; ++x)
                if (frame.BackBuffer.Row(y)[x] == colour) {
                    run.Left = std::min(run.Left, x);
                    run.Right = x + 1;
                }
            return run;
        };
        constexpr int InsideGlyphs = 5;
        const std::vector<GlyphRun> header = GlyphRuns(frame, g.Layout.SheetY + InsideGlyphs);
        const std::vector<GlyphRun> totals = GlyphRuns(frame, g.Layout.SheetTotalY + InsideGlyphs);
        ASSERT_FALSE(header.empty());
        ASSERT_FALSE(totals.empty());
        // Header and totals can differ in width, so the rules are held against the outermost glyph
        // of either row.
        const int textLeft = std::min(header.front().Left, totals.front().Left);
        const int textRight = std::max(header.back().Right, totals.back().Right);
        // Both heights hit the middle line of a rule three pixels thick: with the header at 94,
        // the upper one is sampled at 118, within 117 to 119.
        for (const auto& [y, colour] : {std::pair{g.Layout.SheetY + 24, RuleColour},
                                        std::pair{SheetLowerRuleY(g) + 1, LowerRuleColour}}) {
            const GlyphRun rule = runOf(y, colour);
            EXPECT_LE(rule.Left, textLeft) << "rule at y " << y;
            EXPECT_GE(rule.Right, textRight) << "rule at y " << y;
        }
        const std::vector<GlyphRun> result = GlyphRuns(frame, g.Layout.SheetResultY + InsideGlyphs);
        ASSERT_FALSE(result.empty());
        EXPECT_GE(result.front().Left, g.Layout.SheetPageX + PageMarginRight);
    }
}

} // namespace
} // namespace corvane
