/*
 * Draws the whole table into an in-memory back buffer and judges the result by its pixels. The
 * card tests fill slots of the fixture's game, draw onto a fresh paper-coloured screen and sample
 * the middle of each spot, where the colour tells which card, or which side of it, lies on top.
 * The clock tests either compare the frame with one written directly with the fonts, or read the
 * glyphs back out of it.
 */
#include "render/DrawTable.h"
#include "tests/render/TablePictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace corvane {
namespace {

using namespace corvane::testing;

class DrawTableTest : public ::testing::Test {
protected:
    // Every call starts from a new PaperScreen, so a test may change the game and draw again
    // without traces of the earlier frame. The empty TableClock gives the drawing no time source.
    DrawState Draw()
    {
        DrawState state = PaperScreen();
        DrawTable(game, gfx, state, TableClock{});
        return state;
    }

    static CardRec Card(int id, float x, float y, bool faceUp)
    {
        CardRec r;
        r.Card = static_cast<std::int16_t>(id);
        r.X = x;
        r.Y = y;
        r.Present = true;
        r.FaceUp = faceUp;
        return r;
    }

    // The colour in the middle of a card placed at (x, y).
    static std::uint16_t Shown(const DrawState& s, int x, int y) { return s.BackBuffer.Row(y + CardH / 2)[x + CardW / 2]; }

    GameData game; // the 800x600 layout: the sheet and the clock where the game puts them
    Graphics gfx = TablePictures();
};

TEST_F(DrawTableTest, APileOfTwelveShowsOnlyItsTwelfthCardAPileOfElevenAll)
{
    // The cards stand 20 pixels apart so that the middle of each can be sampled by itself. If all
    // twelve were drawn, the backs of cards 0 to 10 would show up where Paper is expected.
    for (int i = 0; i < 12; ++i)
        game.Piles[0].Pile[static_cast<std::size_t>(i)] = Card(i, 20.0F * static_cast<float>(i), 100, false);
    for (int i = 0; i < 11; ++i)
        game.Piles[3].Pile[static_cast<std::size_t>(i)] = Card(i, 20.0F * static_cast<float>(i), 200, true);
    game.Piles[0].PileCount = 12;
    game.Piles[3].PileCount = 11;
    game.Piles[1].Pile[0] = Card(1, 500, 500, false); // present but beyond the pile's count
    const DrawState s = Draw();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(Shown(s, 20 * i, 100), i == 11 ? CardBackColour : Paper) << i;
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(Shown(s, 20 * i, 200), CardBackColour) << i; // pile cards always show their back
    EXPECT_EQ(Shown(s, 500, 500), Paper);
}

TEST_F(DrawTableTest, LaterCollectionsCoverEarlierOnes)
{
    // One card of every collection on the same spot; peeled off from the top.
    const float x = 300, y = 300;
    game.Piles[1].PileCount = 1;
    game.Piles[1].Pile[0] = Card(0, x, y, true);
    game.TableCount = 1;
    game.Table[0] = Card(1, x, y, true);
    // Hand slots 0 and 12 are the two ends of the range that gets drawn, so the layering cases
    // also cover both limits of the hand loop.
    game.Seat[2].Hand[0] = Card(2, x, y, true);
    game.Seat[1].Hand[12] = Card(3, x, y, true);
    game.Seat[3].Hand[0] = Card(4, x, y, true);
    game.Seat[0].Hand[12] = Card(5, x, y, false); // the human's cards show face up anyway
    game.Deck[0] = Card(6, x, y, true);
    struct Layer {
        std::uint16_t Top;
        std::function<void(GameData&)> Remove;
    };
    // Listed from the topmost collection down. Each entry names the colour expected before its own
    // card is taken away, and the last one expects bare paper once all seven cards are gone.
    const Layer layers[] = {
        {CardColour(6), [](GameData& g) { g.Deck[0].Present = false; }},
        {CardColour(5), [](GameData& g) { g.Seat[0].Hand[12].Present = false; }},
        {CardColour(4), [](GameData& g) { g.Seat[3].Hand[0].Present = false; }},
        {CardColour(3), [](GameData& g) { g.Seat[1].Hand[12].Present = false; }},
        {CardColour(2), [](GameData& g) { g.Seat[2].Hand[0].Present = false; }},
        {CardColour(1), [](GameData& g) { g.Table[0].Present = false; }},
        {CardBackColour, [](GameData& g) { g.Piles[1].Pile[0].Present = false; }},
        {Paper, [](GameData&) {}},
    };
    // The removals add up because they act on the fixture's game: the third pass draws without the
    // deck card and without seat 0's card, so seat 3's card 4 is on top. TableCount and PileCount
    // stay at 1, which shows that Present is honoured within the counts too.
    for (const Layer& layer : layers) {
        EXPECT_EQ(Shown(Draw(), 300, 300), layer.Top);
        layer.Remove(game);
    }
}

TEST_F(DrawTableTest, OtherHandsAndTheTrickShowFaceOrBackByTheirFlag)
{
    game.Seat[1].Hand[0] = Card(7, 10, 10, false);
    game.Seat[2].Hand[3] = Card(8, 40, 10, true);
    game.Seat[3].Hand[13] = Card(9, 70, 10, true); // slot 13 takes no part in drawing
    game.TableCount = 2;
    game.Table[0] = Card(10, 100, 10, true);
    game.Table[1] = Card(11, 130, 10, false);
    const DrawState s = Draw();
    EXPECT_EQ(Shown(s, 10, 10), CardBackColour);
    EXPECT_EQ(Shown(s, 40, 10), CardColour(8));
    EXPECT_EQ(Shown(s, 70, 10), Paper);
    EXPECT_EQ(Shown(s, 100, 10), CardColour(10));
    EXPECT_EQ(Shown(s, 130, 10), CardBackColour);
}

TEST_F(DrawTableTest, DeckShowsEightCardsDeepestFirstEndingWithTheOneBeingDealt)
{
    struct Case {
        std::int16_t DeckTop;
        int First, Last; // shown deck positions
    };
    // The range begins one position before DeckTop, but not below 0, and holds up to eight cards:
    // DeckTop 5 shows 4 to 11. For 55 it would run from 54 to 61, and the end of the deck cuts it
    // to 54 to 59, six cards.
    constexpr Case cases[] = {{0, 0, 7}, {5, 4, 11}, {55, 54, 59}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.DeckTop);
        game.DeckTop = c.DeckTop;
        // Neighbours overlap at this 12 pixel step, and a later card covers an earlier one or the
        // reverse depending on the drawing order. The sampled middle stays visible as long as half
        // a card is narrower than the step.
        for (int i = 0; i < 60; ++i)
            game.Deck[static_cast<std::size_t>(i)] = Card(i, 12.0F * static_cast<float>(i), 50, true);
        const DrawState spread = Draw();
        for (int i = 0; i < 60; ++i)
            EXPECT_EQ(Shown(spread, 12 * i, 50), i >= c.First && i <= c.Last ? CardColour(i) : Paper) << i;

        // With all cards on one spot the visible one is the last drawn. It must be c.First, which
        // proves that the deck is drawn from the highest shown position down.
        for (int i = 0; i < 60; ++i)
            game.Deck[static_cast<std::size_t>(i)].X = 400;
        EXPECT_EQ(Shown(Draw(), 400, 50), CardColour(c.First));
    }
}

TEST_F(DrawTableTest, AtTheEndOfAHandNoCardIsVisible)
{
    for (int i = 0; i < 10; ++i) {
        const float x = 40.0F * static_cast<float>(i);
        game.Seat[0].Hand[static_cast<std::size_t>(i)] = Card(i, x, 420, true);
        game.Seat[1].Hand[static_cast<std::size_t>(i)] = Card(10 + i, x, 200, false);
        game.Piles[0].Pile[static_cast<std::size_t>(i)] = Card(20 + i, x, 500, false);
        game.Deck[static_cast<std::size_t>(i)] = Card(30 + i, x, 250, true);
    }
    game.Piles[0].PileCount = 10;
    game.TableCount = 1;
    game.Table[0] = Card(50, 400, 300, true);
    game.GameState = StateId::EndOfMatch;
    const DrawState s = Draw();
    // Card colours are taken as one unbroken range for ids 0 to 59, with CardColour(60) as its
    // exclusive end; backs have a colour of their own.
    const auto isCard = [](std::uint16_t p) { return p == CardBackColour || (p >= CardColour(0) && p < CardColour(60)); };
    EXPECT_EQ(std::count_if(s.BackBuffer.Pixels.begin(), s.BackBuffer.Pixels.end(), isCard), 0);

    // The same cards must appear during play. Without this check the count of zero above would
    // also pass if the setup had placed nothing drawable.
    game.GameState = StateId::NormalPlay;
    const DrawState during = Draw();
    EXPECT_GT(std::count_if(during.BackBuffer.Pixels.begin(), during.BackBuffer.Pixels.end(), isCard), 0);
}

TEST_F(DrawTableTest, ClockAndMarkTextAtTheBottom)
{
    struct Case {
        ClockTime Time;
        std::string_view Text;
        float X; // the text ends where "hh:mm" from ClockX = 700 ends
    };
    // Both texts have eight characters. A character advances 17 pixels, so five from 700 and eight
    // from 649 end at the same place: 700 + 85 = 649 + 136 = 785.
    constexpr Case cases[] = {{{15, 30}, "03:30 PM", 649}, {{9, 5}, "09:05 AM", 649}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const FixedTime time(c.Time);
        DrawState actual = PaperScreen();
        DrawTable(game, gfx, actual, TableClock{&time, ClockWords(":", "AM", "PM")});

        // The expected frame uses its own Graphics, because writing text sets positions in the
        // font objects.
        Graphics pen = TablePictures();
        DrawState expected = PaperScreen();
        pen.FontDigit.XPos = c.X;
        pen.FontDigit.YPos = 572;
        pen.FontDigit.DrawText(expected, c.Text, true);
        pen.FontDeluxe.XPos = 5;
        pen.FontDeluxe.YPos = 572;
        pen.FontDeluxe.DrawText(expected, MarkText, true);
        EXPECT_TRUE(actual.BackBuffer.Pixels == expected.BackBuffer.Pixels);
    }
}

// The characters the clock's glyphs spell along pixel row y, read back from
// the frame (every glyph pixel names its font and cell), and where they start.
struct ReadText {
    std::string Text;
    int Left = -1;
};

ReadText ReadDigitFontText(const DrawState& s, int y)
{
    // Gives the font cell that the pixel at x belongs to, or -1 for paper and for other fonts.
    // Each cell owns 24 consecutive pixel values, so a value 50 above the base belongs to cell 2.
    const auto cellAt = [&](int x) {
        const std::uint16_t p = s.BackBuffer.Row(y)[x];
        const std::uint16_t base = GlyphPixel(DigitFont, 0, 0, 0);
        return p >= base && p < GlyphPixel(DigitFont + 1, 0, 0, 0) ? (p - base) / 24 : -1;
    };
    ReadText read;
    for (int x = 0; x < s.BackBuffer.Width && read.Left < 0; ++x)
        if (cellAt(x) >= 0)
            read.Left = x;
    if (read.Left < 0)
        return read;
    // Past the two columns the glyph before still covers.
    for (int x = read.Left + 3; x < s.BackBuffer.Width; x += GlyphW - 2) {
        const int cell = cellAt(x);
        read.Text.push_back(cell < 0 ? ' ' : static_cast<char>(32 + cell));
    }
    // The loop above runs to the right edge of the screen and adds a space for every empty step,
    // so the tail is cut off here.
    read.Text.erase(read.Text.find_last_not_of(' ') + 1);
    return read;
}

TEST_F(DrawTableTest, TheWholeClockLiesInsideTheScreen)
{
    struct Case {
        const char* Locale;
        ClockFormat Format;
        ClockTime Time;
        std::string_view Shown;
    };
    // The first field only labels the trace; the words and the separator come from Format.
    const Case cases[] = {
        {"12-hour, English words", ClockWords(":", "AM", "PM"), {15, 30}, "03:30 PM"},
        {"12-hour, long words", ClockWords(":", "vorm.", "nachm."), {23, 59}, "11:59 nachm."},
        {"24-hour, no designators", ClockWords(".", "", ""), {9, 5}, "09.05"},
        {"the C locale", ClockFormatFromLocale("C"), {0, 0}, "12:00 AM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Locale);
        const FixedTime time(c.Time);
        DrawState frame = PaperScreen();
        DrawTable(game, gfx, frame, TableClock{&time, c.Format});
        const ReadText read = ReadDigitFontText(frame, game.Layout.ClockY + 5);
        EXPECT_EQ(read.Text, c.Shown);
        // Every glyph but the last counts with its advance, two pixels less than its width, and
        // the last with its full width. For "03:30 PM" starting at 649 that is 649 + 7 * 17 + 19 =
        // 787, and taking off the two overlapping columns leaves 785.
        const int right = read.Left + static_cast<int>(c.Shown.size() - 1) * (GlyphW - 2) + GlyphW;
        EXPECT_GE(read.Left, 0);
        EXPECT_LE(right, 800);
        EXPECT_EQ(right - 2, 785) << "the clock keeps its right margin";
    }
}

} // namespace
} // namespace corvane
