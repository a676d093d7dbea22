/*
 * Turns the taken piles into points, adds them to the score sheet as one row and closes the hand.
 * The order matters: ComputeHandPoints fills HandPoints, AddRow adds them to the totals and counts
 * the hand, and only then can CloseHand tell whether the match is over.
 */
#include "game/HandResult.h"

namespace corvane {

namespace {

int16 Sum(int16 a, int16 b) { return static_cast<int16>(a + b); }

void AddRow(GameData& g, const std::array<int16, 4>& row)
{
    // SheetRows is the next free row, so it is read before it is raised.
    const auto r = static_cast<std::size_t>(g.SheetRows);
    for (std::size_t c = 0; c < row.size(); ++c) {
        g.HandScore[c][r] = row[c];
        g.TotalScore[c] = Sum(g.TotalScore[c], row[c]);
    }
    g.SheetRows = static_cast<int16>(g.SheetRows + 1);
    g.HandsPlayed = static_cast<int16>(g.HandsPlayed + 1);
    g.ResultText = "";
}

bool MatchOver(const GameData& g) { return g.HandsPlayed == g.Cards.HandsPerMatch; }

void EndMatch(GameData& g, bool won)
{
    g.NewMatchPending = true;
    g.ResultText = won ? WonText : LostText;
    g.Svc.Sound->PlaySound(won ? SoundId::WinGame : SoundId::LoseGame);
}

void CloseHand(GameData& g, bool wonIfLast)
{
    if (MatchOver(g)) {
        EndMatch(g, wonIfLast);
    } else {
        g.Svc.Sound->PlaySound(SoundId::Intro);
    }
}

} // namespace

void ComputeHandPoints(GameData& g)
{
    for (std::size_t p = 0; p < g.Piles.size(); ++p) {
        // Each trick holds one card per player: 12 taken ids with 4 players make 3 tricks.
        g.TricksTaken[p] = static_cast<int16>(g.Piles[p].TakenCount / g.PlayerCount);
        g.HandPoints[p] = g.TricksTaken[p];
    }
}

void HandResultPartners(GameData& g)
{
    ComputeHandPoints(g);
    const auto& pts = g.HandPoints;
    AddRow(g, {Sum(pts[0], pts[2]), Sum(pts[1], pts[3]), 0, 0});
    CloseHand(g, g.TotalScore[0] >= g.TotalScore[1]);
}

void HandResultSingle(GameData& g)
{
    ComputeHandPoints(g);
    AddRow(g, g.HandPoints);
    const auto& t = g.TotalScore;
    // A tie for the highest total counts as won.
    CloseHand(g, t[0] >= t[1] && t[0] >= t[2] && t[0] >= t[3]);
}

} // namespace corvane
