/*
 * Pins the numbers the game is built on: card ids and their tables, rounding, the screen layout,
 * seat names, turn order and random floats. An id is block * 15 + rank - 2, with four blocks of
 * fifteen, so file name, rank and family can be checked against each other. The name tests put a
 * random source into g.Svc.Random before calling ChooseNames, scripted where exact draws matter
 * and seeded where only ranges do.
 */
#include "GameTestSupport.h"

#include "game/CardModel.h"
#include "game/fakes/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>

namespace corvane {
namespace {

TEST(CardTable, FileNamesRanksAndFamiliesOfEveryId)
{
    const CardTables t = BuildCardTable();
    // Examples from both ends of the blocks: id 38 is 2 * 15 + 8, so block H and rank 10; id 59 is
    // 3 * 15 + 14, so block S and rank 16.
    EXPECT_EQ(t.CardFile[0], "2C.BMP");
    EXPECT_EQ(t.CardFile[14], "16C.BMP");
    EXPECT_EQ(t.CardFile[15], "2D.BMP");
    EXPECT_EQ(t.CardFile[30], "2H.BMP");
    EXPECT_EQ(t.CardFile[38], "10H.BMP");
    EXPECT_EQ(t.CardFile[59], "16S.BMP");
    // The table is longer than the deck; ids from 60 on have no picture.
    EXPECT_TRUE(t.CardFile[60].empty());
    EXPECT_TRUE(t.CardFile[61].empty());

    // Family numbers do not follow the block order C, D, H, S.
    EXPECT_EQ(t.CardFamily[15], FamilyD);
    EXPECT_EQ(t.CardFamily[30], FamilyH);
    EXPECT_EQ(t.CardFamily[38], FamilyH); // from the third character of 10H.BMP
    for (int16 id = 0; id < DeckCards; ++id) {
        const std::string& file = t.CardFile[static_cast<std::size_t>(id)];
        SCOPED_TRACE(file);
        EXPECT_EQ(t.CardRank[static_cast<std::size_t>(id)], id % 15 + 2);
        EXPECT_EQ(t.CardFamily[static_cast<std::size_t>(id)], FamilyOfCardId(id));
        // ".BMP" takes the last four characters, so the letter sits at size - 5 whatever the
        // rank's width: index 1 in "2C.BMP", index 2 in "10H.BMP".
        EXPECT_EQ(FamilyLetter(t.CardFamily[static_cast<std::size_t>(id)]), file[file.size() - 5]);
        EXPECT_EQ(CardRankIndexOf(t, id), id % 15);
        // Family and rank together must lead back to the same id, or the two directions have
        // drifted apart.
        EXPECT_EQ(CardIdOf(FamilyOfCardId(id), RankOfCardId(id)), id);
    }
    // Indexed by rank. Ranks 0 and 1 do not occur in the deck and share index 0 with rank 2, so a
    // 0 here does not prove that a rank exists.
    EXPECT_EQ(t.RankIndex[0], 0);
    EXPECT_EQ(t.RankIndex[1], 0);
    EXPECT_EQ(t.RankIndex[16], 14);
}

TEST(CardTable, TrumpCycleAndCardsPerHand)
{
    const CardTables t = BuildCardTable();
    std::set<int32> trumps;
    for (int32 f = 0; f < 4; ++f) {
        int32 x = f;
        for (int step = 1; step <= 4; ++step) {
            x = t.TrumpedBy[static_cast<std::size_t>(x)];
            // Back at the start after four steps and no sooner. Two pairs trumping each other
            // would already return at step 2, so this demands one ring through all four families.
            EXPECT_EQ(x == f, step == 4) << "family " << f << " after " << step << " steps";
        }
        trumps.insert(t.TrumpedBy[static_cast<std::size_t>(f)]);
    }
    EXPECT_EQ(trumps.size(), 4u);
    EXPECT_EQ(t.TrumpedBy[FamilyC], FamilyH);
    EXPECT_EQ(t.TrumpedBy[FamilyS], FamilyC);
    EXPECT_EQ(t.TrumpedBy[4], 0);

    // Hand n has 11 - n cards. The entries 0 and 11 lie outside the match and hold 0, and the sum
    // 10 + 9 + ... + 1 = 55 guards the hands not named here.
    EXPECT_EQ(t.CardsPerHand[1], 10);
    EXPECT_EQ(t.CardsPerHand[10], 1);
    EXPECT_EQ(t.CardsPerHand[0], 0);
    EXPECT_EQ(t.CardsPerHand[11], 0);
    EXPECT_EQ(std::accumulate(t.CardsPerHand.begin(), t.CardsPerHand.end(), 0), 55);
    EXPECT_EQ(t.HandsPerMatch, 10);
}

// Only exact halves go to the even neighbour: 290.5 falls to 290 while 191.5 rises to 192. Values
// just beside a half, such as 2.4999 and 2.5001, go to the nearest number, and negative halves
// follow the same rule.
TEST(Rounding, HalvesGoToEven)
{
    struct Case {
        double In;
        int32 Out;
    };
    for (const Case c : {Case{191.5, 192}, {290.5, 290}, {323.5, 324}, {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0},
                         {-1.5, -2}, {437.5, 438}, {273.4375, 273}, {2.4999, 2}, {2.5001, 3}}) {
        EXPECT_EQ(RoundHalfEven(c.In), c.Out) << c.In;
    }
}

// Expected values of one layout. With three players the fourth entry of each array is a filler
// that the seat loop does not compare.
struct LayoutCase {
    int16 Players;
    bool Slow;
    int16 MoveFrames, GatherFrames;
    std::array<int16, 4> HandX, HandY, HandStep, PileX, PileY;
    int16 DeckSpotY;
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, ValuesAt800x600)
{
    const LayoutCase& c = GetParam();
    const PlayOptions options = test::OptionsFor(c.Players, false, c.Slow);
    const TableLayout l = ComputeLayout(options);
    EXPECT_EQ(l.MoveFrames, c.MoveFrames);
    EXPECT_EQ(l.GatherFrames, c.GatherFrames);
    for (std::size_t s = 0; s < (c.Players == 4 ? 4u : 3u); ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(l.HandX[s], c.HandX[s]);
        EXPECT_EQ(l.HandY[s], c.HandY[s]);
        EXPECT_EQ(l.HandStep[s], c.HandStep[s]);
        EXPECT_EQ(l.PileX[s], c.PileX[s]);
        EXPECT_EQ(l.PileY[s], c.PileY[s]);
    }
    // Unlike the hand and pile places, the deck spots are checked for all four seats even in a
    // game of three.
    for (std::size_t s = 0; s < 4; ++s) {
        EXPECT_EQ(l.DeckSpotX[s], 5);
        EXPECT_EQ(l.DeckSpotY[s], c.DeckSpotY);
    }
    EXPECT_EQ(l.MarginX, 5);
    EXPECT_EQ(l.MarginY, 5);
    EXPECT_EQ(l.CardWidth, 102);
    EXPECT_EQ(l.CardHeight, 153);
    EXPECT_EQ(l.DeckShift, 8);
    EXPECT_EQ(l.DeckDepthStep, 1);
    EXPECT_EQ(l.DeckX, 370);
    EXPECT_EQ(l.DeckY, 250);
    EXPECT_EQ(l.LandingTolX, 8);
    EXPECT_EQ(l.LandingTolY, 8);
    EXPECT_EQ(l.GatherJitterX, 8);
    EXPECT_EQ(l.GatherJitterY, 8);
    EXPECT_EQ(l.TableJitterX, 20);
    EXPECT_EQ(l.TableJitterY, 16);
    // Score sheet and clock anchors.
    EXPECT_EQ(l.SheetX, 273);
    EXPECT_EQ(l.SheetY, 94);
    EXPECT_EQ(l.SheetRowStep, 31);
    EXPECT_EQ(l.SheetTotalX, 273);
    EXPECT_EQ(l.SheetTotalY, 438);
    EXPECT_EQ(l.SheetResultX, 273);
    // One row step below the total: 438 + 31 = 469.
    EXPECT_EQ(l.SheetResultY, 469);
    EXPECT_EQ(l.SheetPageX, 156);
    EXPECT_EQ(l.SheetPageY, 4);
    EXPECT_EQ(l.ClockX, 700);
    EXPECT_EQ(l.ClockY, 572);

    // The game made from the options holds this layout, and the human's row
    // and the deck start where it puts them until a hand moves them.
    const GameData g(options);
    EXPECT_EQ(g.Layout, l);
    EXPECT_EQ(g.HumanRowX, 155);
    EXPECT_EQ(g.DeckX, 370);
    EXPECT_EQ(g.DeckY, 250);
}

// Each player count comes at both speeds. Slow play doubles the frame counts and changes no
// position.
INSTANTIATE_TEST_SUITE_P(
    PlayersAndSpeed, Layout,
    ::testing::Values(LayoutCase{4, false, 10, 20, {155, 620, 300, 5}, {420, 220, 5, 220}, {33, 5, 5, 5},
                                 {610, 633, 487, 20}, {400, 5, 5, 400}, 5},
                      LayoutCase{4, true, 20, 40, {155, 620, 300, 5}, {420, 220, 5, 220}, {33, 5, 5, 5},
                                 {610, 633, 487, 20}, {400, 5, 5, 400}, 5},
                      LayoutCase{3, false, 10, 20, {155, 620, 135, 0}, {420, 5, 5, 0}, {33, 5, 5, 0},
                                 {610, 630, 25, 0}, {400, 210, 5, 0}, 190},
                      LayoutCase{3, true, 20, 40, {155, 620, 135, 0}, {420, 5, 5, 0}, {33, 5, 5, 0},
                                 {610, 630, 25, 0}, {400, 210, 5, 0}, 190}));

// The script fits an index of draw * 10 for seat 2 and 10 + draw * 20 for the others, cut to whole
// numbers: 0.55 gives 5, 0.3 gives 16, 0.875 gives 27. Seat 1 hits seat 3's name and draws again,
// so the rejected draw counts among the four.
TEST(Names, DrawsInOrderAndRedrawsARepeatedName)
{
    GameData g;
    // a = 5, b = 16, c = 16 again (drawn anew), c = 27.
    ScriptedRandom random{0.55f, 0.3f, 0.3f, 0.875f};
    g.Svc.Random = &random;
    ChooseNames(g);
    EXPECT_EQ(random.Used(), 4u);
    EXPECT_EQ(g.Seat[2].PlayerName, NameTable[5]);
    EXPECT_EQ(g.Seat[3].PlayerName, NameTable[16]);
    EXPECT_EQ(g.Seat[1].PlayerName, NameTable[27]);
}

TEST(Names, SeatTwoFromTheFirstTenAndSeatsOneAndThreeDiffer)
{
    GameData g;
    SeededRandom random(42);
    g.Svc.Random = &random;
    // The same game is named over and over, so names left from the last round must not matter.
    for (int i = 0; i < 500; ++i) {
        ChooseNames(g);
        // Turns a name back into its table index. An unknown name, or one not four characters
        // long, gives -1 and fails the range checks below.
        const auto index = [](std::string_view name) {
            for (std::size_t k = 0; k < NameTable.size(); ++k) {
                if (NameTable[k] == name && name.size() == 4) {
                    return static_cast<int>(k);
                }
            }
            return -1;
        };
        EXPECT_GE(index(g.Seat[2].PlayerName), 0);
        EXPECT_LT(index(g.Seat[2].PlayerName), 10);
        EXPECT_GE(index(g.Seat[1].PlayerName), 10);
        EXPECT_GE(index(g.Seat[3].PlayerName), 10);
        EXPECT_NE(g.Seat[1].PlayerName, g.Seat[3].PlayerName);
    }
}

// The seat is (turn + k) mod players: turn 3 and k 3 among four give 6 mod 4 = 2, and turn 1 and k
// 2 among three give 0. With k 0 it is the turn seat itself.
TEST(Seats, SeatFromTurnWraps)
{
    struct Case {
        int16 Players, Turn;
        int K;
        int16 Seat;
    };
    for (const Case c : {Case{4, 0, 3, 3}, {4, 3, 3, 2}, {4, 3, 1, 0}, {4, 2, 3, 1}, {4, 1, 0, 1}, {3, 2, 1, 0},
                         {3, 2, 2, 1}, {3, 0, 2, 2}, {3, 1, 2, 0}}) {
        GameData g(test::OptionsFor(c.Players));
        g.TurnSeat = c.Turn;
        EXPECT_EQ(SeatFromTurn(g, c.K), c.Seat) << c.Players << " players, turn " << c.Turn << ", k " << c.K;
    }
}

TEST(RandomSource, FloatFromTheTopBitsNeverReachesOne)
{
    EXPECT_LT(SeededRandom::FloatFromBits(0xFFFFFFFFu), 1.0f);
    // The low eight bits are dropped and the other 24 divided by 2^24. The largest result is thus
    // 1 - 2^-24, which a float holds exactly; dividing all 32 bits would round up to 1.0, and an
    // index made from draw * 10 could then reach 10.
    EXPECT_EQ(SeededRandom::FloatFromBits(0xFFFFFFFFu), 1.0f - 1.0f / 16777216.0f);
    EXPECT_EQ(SeededRandom::FloatFromBits(0x000000FFu), 0.0f);
    EXPECT_EQ(SeededRandom::FloatFromBits(0x80000000u), 0.5f);
    // Equal seeds must give equal sequences, which seeded tests need to be repeatable.
    SeededRandom a(7);
    SeededRandom b(7);
    for (int i = 0; i < 1000; ++i) {
        const float x = a.Draw();
        EXPECT_EQ(x, b.Draw());
        EXPECT_GE(x, 0.0f);
        EXPECT_LT(x, 1.0f);
    }
}

} // namespace
} // namespace corvane
