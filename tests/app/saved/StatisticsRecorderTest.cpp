// The recorder's rules, hand by hand with chosen tricks: which hand is won,
// what a match left or a reset in the middle of one counts, and that two
// games running at once keep each other's counts.

#include "SavedTestSupport.h"

#include "GameTestSupport.h"
#include "app/saved/StatisticsRecorder.h"
#include "game/HandResult.h"
#include "game/HandSetUp.h"
#include "tests/support/PrivateHome.h"

#include <gtest/gtest.h>

#include <span>

namespace corvane {
namespace {

// A game whose hands end with the tricks the test gives each pile.
class Hands {
public:
    Hands(int16 players, bool partnerships) : game_(test::PreparedGame(players, partnerships)) {}

    GameData& g() { return game_->g; }

    // The hand result as the end of a hand writes it; the next hand is set
    // up first when the sheet of the last one shows.
    void End(const std::array<int16, 4>& tricks)
    {
        // The first hand is already set up by PreparedGame. From the second call on, the state
        // left by the call before leads to NewHand.
        if (g().GameState == StateId::EndOfMatch)
            NewHand(g());
        // Piles count cards, not tricks, and a trick has one card of each player: 5 tricks of four
        // players are 20 cards.
        for (std::size_t p = 0; p < 4; ++p)
            g().Piles[p].TakenCount = static_cast<int16>(tricks[p] * g().PlayerCount);
        g().GameState = StateId::EndOfMatch;
        if (g().Partnerships)
            HandResultPartners(g());
        else
            HandResultSingle(g());
    }

    // Ten hands; the human's side takes ours of each, pile 1 the rest.
    void Match(StatisticsRecorder& recorder, std::span<const int16, 10> ours)
    {
        // Hand 0 has 10 tricks and hand 9 has 1, so ours may not be more than 10 - hand, or pile 1
        // would get a negative count. The recorder is told after every hand, as it takes its
        // counts from the sheet then showing.
        for (int hand = 0; hand < 10; ++hand) {
            const auto tricks = static_cast<int16>(10 - hand);
            const int16 won = ours[static_cast<std::size_t>(hand)];
            End({won, static_cast<int16>(tricks - won), 0, 0});
            recorder.HandEnded(g());
        }
    }

private:
    std::unique_ptr<HeadlessGame> game_;
};

class RecorderTest : public ::testing::Test {
protected:
    // Reads the file anew at each call, so the tests judge what was written and not what a
    // recorder holds in memory. The local report hides the fixture's and must stay empty. A way
    // not in the file gives all zeros, so a check for 0 does not by itself show that the way was
    // counted.
    WayStatistics Counts(const PlayWay& way)
    {
        std::ostringstream report;
        const LoadedStatistics loaded = StatisticsFile().Load(report);
        EXPECT_EQ(report.str(), "");
        const WayStatistics* found = FindCounts(loaded.Table, way);
        return found != nullptr ? *found : WayStatistics{};
    }

    test::PrivateHome home;
    std::ostringstream report;
};

// Tricks are by pile and add up to 10, the size of a match's first hand. Won is the outcome for
// pile 0, the human's side.
struct HandCase {
    const char* Name;
    int16 Players;
    bool Partnerships;
    std::array<int16, 4> Tricks;
    bool Won;
};

TEST_F(RecorderTest, AHandIsWonWhenNoOtherSideTookMoreTricks)
{
    constexpr HandCase cases[] = {
        {"three, the most", 3, false, {5, 3, 2, 0}, true},
        {"three, tied for the most", 3, false, {4, 4, 2, 0}, true},
        {"three, one more elsewhere", 3, false, {4, 5, 1, 0}, false},
        {"four, seat 3 ahead", 4, false, {3, 2, 1, 4}, false},
        {"four, tied with seat 2", 4, false, {3, 2, 3, 2}, true},
        // With partnerships seat 2's tricks are in pile 0 and seat 3's in pile 1.
        {"partners, tied", 4, true, {5, 5, 0, 0}, true},
        {"partners, behind", 4, true, {4, 6, 0, 0}, false},
    };
    for (const HandCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A home for every case: several share a way, and in one file the second of them would
        // find HandsPlayed at 2.
        const test::PrivateHome fresh;
        StatisticsRecorder recorder(StatisticsFile(), DefaultLevel, report);
        Hands hands(c.Players, c.Partnerships);
        hands.End(c.Tricks);
        recorder.HandEnded(hands.g());
        const WayStatistics w = Counts({c.Players, c.Partnerships});
        EXPECT_EQ(w.HandsPlayed, 1);
        EXPECT_EQ(w.HandsWon, c.Won ? 1 : 0);
        EXPECT_EQ(w.TricksPlayed, 10);
        EXPECT_EQ(w.TricksWon, c.Tricks[0]);
        EXPECT_EQ(w.MatchesPlayed, 1);
        EXPECT_EQ(w.MatchesUnfinished, 1) << "until its last hand a match is unfinished";
    }
    EXPECT_EQ(report.str(), "");
}

// By hand, from 10 tricks down to 1; no entry may be more than its hand has. The other side gets
// the rest of the 55: 55 - 32 = 23 here and 55 - 13 = 42 below.
constexpr std::array<int16, 10> Winning = {6, 5, 5, 4, 3, 3, 2, 2, 1, 1}; // 32 to 23
constexpr std::array<int16, 10> Losing = {2, 2, 2, 2, 2, 1, 1, 1, 0, 0};  // 13 to 42

// Three matches through one recorder: one won, one left after four hands, one lost. The file is
// looked at after the first and again at the end.
TEST_F(RecorderTest, AMatchLeftStaysUnfinishedAndTheNextOneCountsAnew)
{
    Hands hands(3, false);
    StatisticsRecorder recorder(StatisticsFile(), DefaultLevel, report);
    hands.Match(recorder, Winning);
    const PlayWay three{3, false};
    EXPECT_EQ(Counts(three).MatchesWon, 1);
    EXPECT_EQ(Counts(three).BestMatch, (MatchScore{32, 23}));

    // Four hands of the next match, then a new match.
    for (int hand = 0; hand < 4; ++hand) {
        // Adds up to the hand's tricks, 1 + 2 + 7 = 10 in the first and 1 + 2 + 4 = 7 in the
        // fourth, with 1 for the human each time.
        hands.End({1, 2, static_cast<int16>(7 - hand), 0});
        recorder.HandEnded(hands.g());
    }
    // Told while the game still holds the match being left, before the flag for a new one is set.
    recorder.MatchLeftUnfinished(hands.g());
    hands.g().NewMatchPending = true; // as a new match sets the game up
    hands.Match(recorder, Losing);

    const WayStatistics w = Counts(three);
    EXPECT_EQ(w.MatchesPlayed, 3);
    EXPECT_EQ(w.MatchesWon, 1);
    EXPECT_EQ(w.MatchesLost, 1);
    EXPECT_EQ(w.MatchesUnfinished, 1);
    // 10 + 4 + 10: the hands of the match left count, though it adds nothing to the wins or
    // losses.
    EXPECT_EQ(w.HandsPlayed, 24);
    EXPECT_EQ(w.TricksPlayed, 55 + (10 + 9 + 8 + 7) + 55);
    EXPECT_EQ(w.TricksWon, 32 + 4 + 13);
    // The match left has no part in best or worst: the margins are 32 - 23 = 9 for the win and 13
    // - 42 = -29 for the loss.
    EXPECT_EQ(w.BestMatch, (MatchScore{32, 23}));
    EXPECT_EQ(w.WorstMatch, (MatchScore{13, 42}));
    EXPECT_EQ(w.CurrentRun, 0);
    EXPECT_EQ(w.LongestRun, 1) << "an unfinished match neither ends nor lengthens a run";
    EXPECT_EQ(report.str(), "");
}

// Before the reset the match stands in the file as unfinished. Its end must not take that away
// from a table where it no longer is, which would give -1 unfinished.
TEST_F(RecorderTest, AResetInTheMiddleOfAMatchCountsItsEndOnce)
{
    Hands hands(4, true);
    StatisticsRecorder recorder(StatisticsFile(), DefaultLevel, report);
    for (int hand = 0; hand < 5; ++hand) {
        hands.End({static_cast<int16>(10 - hand), 0, 0, 0});
        recorder.HandEnded(hands.g());
    }
    ASSERT_TRUE(StatisticsFile().Save({}, report)); // the dialog's reset, from another run
    for (int hand = 5; hand < 10; ++hand) {
        hands.End({static_cast<int16>(10 - hand), 0, 0, 0});
        recorder.HandEnded(hands.g());
    }
    const WayStatistics w = Counts({4, true});
    EXPECT_EQ(w.MatchesPlayed, 1);
    EXPECT_EQ(w.MatchesWon, 1);
    EXPECT_EQ(w.MatchesUnfinished, 0);
    // The five hands since the reset, 5 to 9. The match score still covers the whole match, 10 + 9
    // + ... + 1 = 55, because it comes from the game's totals.
    EXPECT_EQ(w.HandsPlayed, 5);
    EXPECT_EQ(w.BestMatch, (MatchScore{55, 0}));
}

TEST_F(RecorderTest, TwoGamesAtOnceKeepEachOthersCounts)
{
    Hands three(3, false);
    Hands four(4, false);
    // Both recorders are made before anything is written and then write by turns. One that wrote
    // back a table kept from its start would wipe out the other's way.
    StatisticsRecorder first(StatisticsFile(), DefaultLevel, report);
    StatisticsRecorder second(StatisticsFile(), DefaultLevel, report);
    for (int hand = 0; hand < 3; ++hand) {
        three.End({3, 3, static_cast<int16>(4 - hand), 0});
        first.HandEnded(three.g());
        four.End({1, 2, 3, static_cast<int16>(4 - hand)});
        second.HandEnded(four.g());
    }
    EXPECT_EQ(Counts({3, false}).HandsPlayed, 3);
    EXPECT_EQ(Counts({4, false}).HandsPlayed, 3);
    EXPECT_EQ(Counts({3, false}).MatchesPlayed, 1);
    EXPECT_EQ(Counts({4, false}).MatchesPlayed, 1);
}

TEST_F(RecorderTest, EachLevelIsAWayOfItsOwn)
{
    // One game told to two recorders by turns, so that the level is all that differs between the
    // ways.
    Hands hands(4, false);
    StatisticsRecorder book(StatisticsFile(), DefaultLevel, report);
    StatisticsRecorder expert(StatisticsFile(), "expert", report);
    hands.End({4, 3, 2, 1});
    book.HandEnded(hands.g());
    // The second hand has 9 tricks, and pile 0 takes none, so a hand counted under the wrong level
    // would change the wins checked below.
    hands.End({0, 3, 3, 3});
    expert.HandEnded(hands.g());
    EXPECT_EQ(Counts({4, false, "book"}).HandsWon, 1);
    EXPECT_EQ(Counts({4, false, "expert"}).HandsPlayed, 1);
    EXPECT_EQ(Counts({4, false, "expert"}).HandsWon, 0);
}

TEST_F(RecorderTest, AFileThatCannotBeReadIsNotWrittenOver)
{
    const StatisticsFile file;
    // The folder inside keeps it from being empty, so a file cannot be renamed over it either.
    std::filesystem::create_directories(file.Path() / "inside");
    Hands hands(3, false);
    StatisticsRecorder recorder(file, DefaultLevel, report);
    hands.End({4, 3, 3, 0});
    recorder.HandEnded(hands.g());
    EXPECT_TRUE(std::filesystem::is_directory(file.Path() / "inside"));
    // Making the recorder and ending a hand give one line between them; the trouble is not told
    // twice.
    EXPECT_EQ(test::Lines(report.str()).size(), 1u) << report.str();
}

} // namespace
} // namespace corvane
