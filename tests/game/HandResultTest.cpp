/*
 * Scores finished hands, for separate players and for partners, and checks what lands on the score
 * sheet. A case fills the piles with taken cards, calls one result function once, then compares
 * the new sheet row, the totals, the result text and the single sound played. The row is indexed
 * by the number of hands already played, so the counters are set to agree before the call. A
 * further test shows how the partners function folds four piles into two columns.
 */
#include "GameTestSupport.h"

#include "game/HandResult.h"
#include "game/TrickPlay.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::PreparedGame;

// HandsBefore is both the sheet row to be filled and the position in the match: with 9 the hand
// being scored is the tenth, and only those cases expect a result text.
struct ResultCase {
    std::string_view Name;
    int16 Players;
    bool Partnerships;
    std::array<int16, 4> Tricks; // tricks in each pile this hand
    std::array<int16, 4> TotalsBefore;
    int16 HandsBefore;
    std::array<int16, 4> Row;
    std::array<int16, 4> Totals;
    std::string_view Result;
    SoundId Sound;
};

class HandResults : public ::testing::TestWithParam<ResultCase> {};

TEST_P(HandResults, RowTotalsResultAndSound)
{
    const ResultCase& c = GetParam();
    auto game = PreparedGame(c.Players, c.Partnerships);
    GameData& g = game->g;
    for (std::size_t p = 0; p < 4; ++p) {
        // Piles count cards, not tricks, and a trick holds one card per player: 3 tricks are 12
        // cards with four players but 9 with three. The result function has to undo this to reach
        // one point per trick.
        g.Piles[p].TakenCount = static_cast<int16>(c.Tricks[p] * c.Players);
    }
    g.TotalScore = c.TotalsBefore;
    g.HandsPlayed = c.HandsBefore;
    g.SheetRows = c.HandsBefore;
    g.HandScore[2][static_cast<std::size_t>(c.HandsBefore)] = 0;
    // Empties the record, so that Total below counts only what the result function plays.
    game->Sound.Clear();
    if (c.Partnerships) {
        HandResultPartners(g);
    } else {
        HandResultSingle(g);
    }
    const auto row = static_cast<std::size_t>(c.HandsBefore);
    EXPECT_EQ(g.TricksTaken, c.Tricks);
    EXPECT_EQ(g.HandPoints, c.Tricks) << "one point per trick";
    for (std::size_t col = 0; col < 4; ++col) {
        EXPECT_EQ(g.HandScore[col][row], c.Row[col]) << "column " << col;
    }
    EXPECT_EQ(g.TotalScore, c.Totals);
    EXPECT_EQ(g.SheetRows, c.HandsBefore + 1);
    EXPECT_EQ(g.HandsPlayed, c.HandsBefore + 1);
    EXPECT_EQ(g.ResultText, c.Result);
    EXPECT_EQ(g.NewMatchPending, c.HandsBefore == 9);
    EXPECT_EQ(game->Sound.Total(), 1u);
    EXPECT_EQ(game->Sound.Count(c.Sound), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandResults,
    ::testing::Values(
        ResultCase{"single_mid_match", 4, false, {3, 2, 4, 1}, {5, 6, 7, 8}, 3, {3, 2, 4, 1}, {8, 8, 11, 9}, "",
                   SoundId::Intro},
        ResultCase{"single_human_ahead", 4, false, {1, 0, 0, 0}, {17, 16, 11, 10}, 9, {1, 0, 0, 0},
                   {18, 16, 11, 10}, "We Won!", SoundId::WinGame},
        // A tie for first place is a win.
        ResultCase{"single_shared_first", 4, false, {0, 0, 0, 1}, {15, 10, 15, 14}, 9, {0, 0, 0, 1},
                   {15, 10, 15, 15}, "We Won!", SoundId::WinGame},
        ResultCase{"single_seat3_ahead", 4, false, {0, 0, 0, 1}, {15, 10, 14, 15}, 9, {0, 0, 0, 1},
                   {15, 10, 14, 16}, "We lost!", SoundId::LoseGame},
        ResultCase{"three_players_lost", 3, false, {0, 1, 0, 0}, {18, 18, 18, 0}, 9, {0, 1, 0, 0}, {18, 19, 18, 0},
                   "We lost!", SoundId::LoseGame},
        ResultCase{"three_players_won", 3, false, {1, 0, 0, 0}, {18, 18, 18, 0}, 9, {1, 0, 0, 0}, {19, 18, 18, 0},
                   "We Won!", SoundId::WinGame},
        // Partner piles: seat 2's tricks are in pile 0, seat 3's in pile 1.
        ResultCase{"partners_mid_match", 4, true, {6, 4, 0, 0}, {10, 11, 0, 0}, 0, {6, 4, 0, 0}, {16, 15, 0, 0}, "",
                   SoundId::Intro},
        ResultCase{"partners_tie", 4, true, {0, 1, 0, 0}, {28, 26, 0, 0}, 9, {0, 1, 0, 0}, {28, 27, 0, 0},
                   "We Won!", SoundId::WinGame},
        ResultCase{"partners_behind", 4, true, {1, 0, 0, 0}, {26, 28, 0, 0}, 9, {1, 0, 0, 0},
                   {27, 28, 0, 0}, "We lost!", SoundId::LoseGame}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(HandResults, PartnersPointsOfSeatsTwoAndThreeGoToColumnsZeroAndOne)
{
    auto game = PreparedGame(4, true);
    GameData& g = game->g;
    EXPECT_EQ(PileOfSeat(g, 2), 0);
    EXPECT_EQ(PileOfSeat(g, 3), 1);
    // Points that would sit in piles 2 and 3 still count for their side.
    for (std::size_t p = 0; p < 4; ++p) {
        // At four cards a trick these are 2, 1, 3 and 4 tricks. Piles 0 and 2 add up to 5 in
        // column 0, piles 1 and 3 to 5 in column 1.
        g.Piles[p].TakenCount = std::array<int16, 4>{8, 4, 12, 16}[p];
    }
    HandResultPartners(g);
    EXPECT_EQ(g.HandScore[0][0], 2 + 3);
    EXPECT_EQ(g.HandScore[1][0], 1 + 4);
    EXPECT_EQ(g.HandScore[2][0], 0);
    EXPECT_EQ(g.HandScore[3][0], 0);
}

} // namespace
} // namespace corvane
