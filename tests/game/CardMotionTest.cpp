/*
 * Checks how cards travel. StartMove gives a CardRec its target, direction and step, StepCard
 * advances it until it is close enough, and the play, gather and pile functions start such
 * journeys for one card or a whole trick. Many tests replace g.Svc.Random with a script, which
 * makes the order of draws, sound before positions, part of what is checked. The prepared game has
 * already played its shuffle, so sound totals start at 1.
 */
#include "GameTestSupport.h"

#include "game/CardMotion.h"
#include "game/StateMachine.h"
#include "game/fakes/ScriptedRandom.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::PreparedGame;

// Adds up the three variants, because a random draw decides which one is played.
int FlipSounds(const RecordingSoundBoard& s)
{
    return s.Count(SoundId::CardFlip) + s.Count(SoundId::CardFlip2) + s.Count(SoundId::CardFlip3);
}

// A state without landing action, so that a landing only stops the card.
std::unique_ptr<HeadlessGame> QuietGame(bool slow = false)
{
    auto game = PreparedGame(4, false, slow);
    game->g.GameState = StateId::EndOfMatch;
    return game;
}

struct JourneyCase {
    float FromX, FromY;
    int16 ToX, ToY;
    bool Slow;
    int Advances; // advances until it lands
    float LandX, LandY;
};

class Journey : public ::testing::TestWithParam<JourneyCase> {};

TEST_P(Journey, LandsAsSoonAsBothDistancesAreWithinTheTolerance)
{
    const JourneyCase c = GetParam();
    auto game = QuietGame(c.Slow);
    GameData& g = game->g;
    CardRec rec;
    rec.X = c.FromX;
    rec.Y = c.FromY;
    StartMove(g, rec, c.ToX, c.ToY);
    int advances = 0;
    // The limit turns a card that never lands into a failed count instead of an endless loop.
    while (rec.Moving && advances < 100) {
        StepCard(g, rec);
        ++advances;
    }
    EXPECT_EQ(advances, c.Advances);
    EXPECT_FLOAT_EQ(rec.X, c.LandX) << "the card stays where the advance left it";
    EXPECT_FLOAT_EQ(rec.Y, c.LandY);
}

// A step is the distance over 10 frames, or 20 when slow, and the tolerance is 8 px. Over 60 px
// the card is 12 short after eight advances and 6 short after nine, so it lands at 54. In the last
// case y is within 8 px after 12 advances, but x is still 10 short after 19, so the card flies on
// to the 20th.
INSTANTIATE_TEST_SUITE_P(
    Distances, Journey,
    ::testing::Values(JourneyCase{0, 0, 100, 0, false, 10, 100, 0}, // steps of 10 px: the 10th advance
                      JourneyCase{0, 0, 60, 0, false, 9, 54, 0},    // steps of 6 px: the 9th, 6 short
                      JourneyCase{200, 300, 200, 300, false, 1, 200, 300}, // no distance: the first
                      JourneyCase{0, 0, 100, 0, true, 19, 95, 0},   // slow: steps of 5 px
                      JourneyCase{300, 300, 100, 0, false, 10, 100, 0},
                      JourneyCase{0, 0, 200, 20, true, 20, 200, 20}));

TEST(Motion, AStartedMoveHasSignedDirectionsAndPositiveSteps)
{
    auto game = QuietGame();
    CardRec rec;
    rec.X = 300;
    rec.Y = 100;
    StartMove(game->g, rec, 100, 100);
    EXPECT_TRUE(rec.Moving);
    EXPECT_EQ(rec.DirX, -1);
    EXPECT_EQ(rec.DirY, 0);
    // 200 px over 10 frames. The step has no sign; only DirX tells that the card goes left.
    EXPECT_FLOAT_EQ(rec.StepX, 20);
    EXPECT_FLOAT_EQ(rec.StepY, 0);
    EXPECT_EQ(game->Sound.Total(), 1u) << "StartMove itself plays nothing (1 is the shuffle)";
}

TEST(Motion, NoNewJourneyWhileACardTravels)
{
    auto game = QuietGame();
    GameData& g = game->g;
    // One flying deck card is enough to hold back all four calls below, although none of them
    // concerns the deck.
    g.Deck[3].Moving = true;
    ScriptedRandom random{0.5f, 0.5f, 0.5f};
    g.Svc.Random = &random;
    CardRec& rec = g.Seat[0].Hand[0];
    g.PickedSlot = 0;
    MoveCardIfIdle(g, rec, 10, 10);
    PlayCardToTable(g, rec);
    GatherTrick(g, 10, 10);
    SendTrickToPile(g, 10, 10);
    EXPECT_FALSE(rec.Moving);
    EXPECT_EQ(g.PickedSlot, 0) << "PlayCardToTable keeps the pick while a dealt card flies";
    // The idle test comes before the sound is drawn, so a refused call leaves the random sequence
    // where it was.
    EXPECT_EQ(random.Used(), 0u);
    EXPECT_EQ(game->Sound.Total(), 1u);

    // The same call succeeds once the deck card rests, which shows that nothing else had held it
    // back.
    g.Deck[3].Moving = false;
    MoveCardIfIdle(g, rec, 10, 10);
    EXPECT_TRUE(rec.Moving);
    EXPECT_EQ(FlipSounds(game->Sound), 1);
}

TEST(Motion, PlayedCardGoesToTheSeatSpotWithTheFirstDrawOnX)
{
    auto game = QuietGame();
    GameData& g = game->g;
    // Sound k = 2, then r1 for x, r2 for y.
    ScriptedRandom random{0.7f, 0.5f, 0.25f};
    g.Svc.Random = &random;
    g.TurnSeat = 1;
    g.PickedSlot = 3;
    CardRec& rec = g.Seat[1].Hand[3];
    rec.X = 400;
    rec.Y = 284;
    PlayCardToTable(g, rec);
    EXPECT_TRUE(rec.Moving);
    // Seat 1's spot is (418, 215) and the jitter spans 20 by 16 px: 0.5 * 20 = 10 and 0.25 * 16 =
    // 4. Swapped draws would give 5 and 8.
    EXPECT_EQ(rec.TargetX, 418 + 10);
    EXPECT_EQ(rec.TargetY, 215 + 4);
    EXPECT_EQ(rec.TableSlot, 1);
    EXPECT_TRUE(g.TableSpotUsed[1]);
    // Starting the move uses up the pick, and -1 means that no slot is picked.
    EXPECT_EQ(g.PickedSlot, -1);
    EXPECT_EQ(game->Sound.Count(SoundId::CardFlip3), 1);
    EXPECT_EQ(random.Used(), 3u);
}

TEST(Motion, GatherSendsTheOtherTrickCardsOntoTheWinner)
{
    auto game = QuietGame();
    GameData& g = game->g;
    test::PutOnTable(g, "C9 C14 H3 C16");
    // The third card, H3, is the winner; it stays put and takes no draws.
    g.WinnerIndex = 2;
    // Sound, then x and y spread of cards 0, 1 and 3 in turn.
    ScriptedRandom random{0.1f, 0.0f, 0.99f, 0.5f, 0.25f, 0.125f, 0.875f};
    g.Svc.Random = &random;
    // A copy, so the expected targets rest on the winner's place before the gather.
    const CardRec winner = g.Table[2];
    GatherTrick(g, winner.X, winner.Y);
    EXPECT_FALSE(g.Table[2].Moving);
    // Draws times the 8 px gather jitter, cut to whole pixels: 0.99 gives 7, 0.125 gives 1. The
    // third row is a filler for the winner.
    const std::array<std::array<float, 2>, 4> spread = {{{0, 7}, {4, 2}, {0, 0}, {1, 7}}};
    for (std::size_t i : {0u, 1u, 3u}) {
        const CardRec& rec = g.Table[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(rec.Moving);
        EXPECT_TRUE(rec.FaceUp);
        EXPECT_EQ(rec.TargetX, winner.X + spread[i][0]);
        EXPECT_EQ(rec.TargetY, winner.Y + spread[i][1]);
        // Gathering takes 20 frames at normal speed, twice the 10 of a single move.
        EXPECT_FLOAT_EQ(rec.StepX, std::fabs(rec.TargetX - rec.X) / 20);
    }
    // One draw for the sound and two for each of the three travelling cards.
    EXPECT_EQ(random.Used(), 7u);
    EXPECT_EQ(game->Sound.Count(SoundId::CardFlip), 1);
}

TEST(Motion, TrickGoesFaceDownToThePileAndFreesItsSpots)
{
    auto game = QuietGame();
    GameData& g = game->g;
    test::PutOnTable(g, "C9 C14 H3 C16");
    // PutOnTable sets neither the trick mark nor the table spots, so they are set here to give
    // SendTrickToPile something to free.
    for (int i = 0; i < 4; ++i) {
        g.Table[static_cast<std::size_t>(i)].InTrick = true;
        g.Table[static_cast<std::size_t>(i)].TableSlot = static_cast<int16>(i);
        g.TableSpotUsed[static_cast<std::size_t>(i)] = true;
    }
    ScriptedRandom random{0.5f, 0.5f, 0.0f};
    g.Svc.Random = &random;
    SendTrickToPile(g, 610, 400);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(g.Table[i].Moving);
        EXPECT_FALSE(g.Table[i].FaceUp);
        EXPECT_FALSE(g.TableSpotUsed[i]);
    }
    // The second draw gives 610 + 0.5 * 8 = 614 and the third adds nothing to y.
    EXPECT_EQ(g.Table[0].TargetX, 614) << "sign sound drawn first, then spreads";
    EXPECT_EQ(g.Table[0].TargetY, 400);
    EXPECT_EQ(game->Sound.Count(SoundId::Sign2), 1);
}

TEST(Motion, AnyCardMovingLooksAtHandsDeckAndTableInUseOnly)
{
    auto game = QuietGame();
    GameData& g = game->g;
    EXPECT_FALSE(AnyCardMoving(g));
    struct Where {
        CardRec* Rec;
        bool Counts;
    };
    // Makes table entries 0 and 1 count while entry 2 does not. Likewise the hand ends after slot
    // 12 and the deck after card 59, though the arrays go on; piles are not looked at.
    g.TableCount = 2;
    for (const Where w : {Where{&g.Seat[3].Hand[12], true}, {&g.Seat[0].Hand[13], false}, {&g.Deck[59], true},
                          {&g.Deck[60], false}, {&g.Table[1], true}, {&g.Table[2], false},
                          {&g.Piles[0].Pile[0], false}}) {
        w.Rec->Moving = true;
        EXPECT_EQ(AnyCardMoving(g), w.Counts);
        // Put back so that each case has a single moving card.
        w.Rec->Moving = false;
    }
}

TEST(Motion, FindHandSlotIgnoresPresenceAndFallsBackToZero)
{
    auto game = QuietGame();
    GameData& g = game->g;
    test::GiveHand(g, 2, "C5 D7 S9");
    g.Seat[2].Hand[1].Present = false;
    EXPECT_EQ(FindHandSlot(g, 2, test::Card("D7")), 1);
    EXPECT_EQ(FindHandSlot(g, 2, test::Card("S9")), 2);
    // A card that is not in the hand also gives 0, so callers cannot tell it from a find in slot
    // 0.
    EXPECT_EQ(FindHandSlot(g, 2, test::Card("H9")), 0);
    EXPECT_EQ(FindHandSlot(g, 0, test::Card("S9")), 0);
}

TEST(Motion, SoundsArePickedByOneDraw)
{
    struct Case {
        float Draw;
        SoundId Flip, Sign;
    };
    // The draw is cut into thirds: 0.34 * 3 is just over 1 and picks the second sound, 0.99 * 3
    // stays below 3 and picks the third.
    for (const Case c : {Case{0.0f, SoundId::CardFlip, SoundId::Sign1}, {0.34f, SoundId::CardFlip2, SoundId::Sign2},
                         {0.99f, SoundId::CardFlip3, SoundId::Sign3}}) {
        auto game = QuietGame();
        ScriptedRandom random{c.Draw, c.Draw};
        game->g.Svc.Random = &random;
        PlayFlipSound(game->g);
        PlaySignSound(game->g);
        EXPECT_EQ(game->Sound.Count(c.Flip), 1);
        EXPECT_EQ(game->Sound.Count(c.Sign), 1);
    }
}

TEST(Motion, TableSpotsForThreeAndFourPlayersAreFreedForEveryHand)
{
    struct Case {
        int16 Players;
        std::array<std::array<int16, 2>, 4> Spots;
    };
    for (const Case& c : {Case{4, {{{355, 245}, {418, 215}, {363, 165}, {309, 215}}}},
                          Case{3, {{{355, 245}, {387, 135}, {332, 145}, {309, 215}}}}}) {
        auto game = PreparedGame(c.Players);
        GameData& g = game->g;
        // Leftovers of an earlier hand, which FreeTableSpots has to clear: the spot becomes free
        // and the card's TableSlot returns to its own index, 29.
        g.TableSpotUsed[7] = true;
        g.Table[29].TableSlot = 2;
        FreeTableSpots(g);
        // The fourth spot is not compared for three players.
        for (std::size_t s = 0; s < (c.Players == 4 ? 4u : 3u); ++s) {
            EXPECT_EQ(g.Layout.TableSpot[s].X, c.Spots[s][0]) << c.Players << " players, seat " << s;
            EXPECT_EQ(g.Layout.TableSpot[s].Y, c.Spots[s][1]);
        }
        EXPECT_FALSE(g.TableSpotUsed[7]);
        EXPECT_EQ(g.Table[29].TableSlot, 29);
    }
}

} // namespace
} // namespace corvane
