// The loop that sleeps through a timed wait plays the same match, frame for
// frame, as the loop that runs every frame.

#include "app/PictureKey.h"
#include "app/QuietSpell.h"
#include "tests/support/SimulatedMatch.h"

#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <vector>

namespace corvane {
namespace {

// A digest of what a frame shows.
class PictureDigest {
public:
    // Multiplying after each XOR makes the result depend on the order of the values, so two cards
    // that swap places change the digest.
    void Add(std::uint64_t v)
    {
        hash_ ^= v;
        hash_ *= 0x100000001B3ull;
    }
    void Add(const DrawnCard& c)
    {
        // The bits of the position go in unrounded, so even the smallest shift of a card shows.
        Add(std::bit_cast<std::uint32_t>(c.X));
        Add(std::bit_cast<std::uint32_t>(c.Y));
        // The card number moves up two bits to leave room for the flags: card 7, present and face
        // down, gives 28 + 2 = 30.
        Add(static_cast<std::uint64_t>(c.Card) << 2 | (c.Present ? 2u : 0u) | (c.FaceUp ? 1u : 0u));
    }
    template <class Cards>
    void AddAll(const Cards& cards)
    {
        for (const auto& c : cards)
            Add(c);
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

// Feeds the parts of a picture in one fixed order. Digests can only be compared because both runs
// use this same order.
std::uint64_t Digest(const PictureKey& k)
{
    PictureDigest d;
    d.Add(static_cast<std::uint64_t>(k.GameState));
    d.AddAll(k.Deck);
    for (const auto& hand : k.Hand)
        d.AddAll(hand);
    d.AddAll(k.Table);
    for (const auto& pile : k.Pile)
        d.AddAll(pile);
    d.Add(static_cast<std::uint64_t>(k.SheetRows));
    for (const auto& seat : k.HandScore)
        for (int16 score : seat)
            d.Add(static_cast<std::uint16_t>(score));
    for (int16 total : k.TotalScore)
        d.Add(static_cast<std::uint16_t>(total));
    for (char ch : k.ResultText)
        d.Add(static_cast<unsigned char>(ch));
    // X fills the upper 32 bits and Y the lower. Y is made unsigned first, so that a negative Y
    // would not spill into the half that holds X.
    d.Add(static_cast<std::uint64_t>(k.MouseX) << 32 | static_cast<std::uint32_t>(k.MouseY));
    return d.Value();
}

// Every frame whose picture differs from the one before: its number and
// digest. Frames slept through are the ones a polling loop would not have
// presented.
class ShownFrames final : public sim::FrameWatcher {
public:
    void FrameDone(const GameData& g, std::int64_t frame, sim::ScreenPoint pointer) override
    {
        TakePictureKey(g, 12, 0, pointer.X, pointer.Y, key_);
        // The first frame is recorded even if it equals an empty key; after that, a frame like the
        // last one shown is skipped.
        if (!shown_.empty() && key_ == last_)
            return;
        last_ = key_;
        // The frame number is kept with the digest, so a right picture shown at the wrong time
        // also counts as a difference.
        shown_.push_back({frame, Digest(key_)});
    }
    struct Shown {
        std::int64_t Frame;
        std::uint64_t Digest;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shown_;

private:
    PictureKey key_;
    PictureKey last_;
};

// What one run leaves behind for the comparison of the two loops.
struct MatchRun {
    std::string Trace;
    sim::SimSummary Summary;
    std::vector<ShownFrames::Shown> Shown;
    float NextDraw = 0;
};

// The options come by value, so the two runs differ in nothing but SleepWhenQuiet.
MatchRun Play(sim::SimOptions options, bool sleep)
{
    options.SleepWhenQuiet = sleep;
    auto watcher = std::make_unique<ShownFrames>();
    test::TracedMatch match(options);
    sim::Simulator& simulator = match.Sim();
    // The simulator is handed a plain pointer. Play owns the watcher and declares it before the
    // match, so it outlives the simulator.
    simulator.Watch(watcher.get());
    EXPECT_EQ(simulator.Run(), sim::SimStatus::Finished) << simulator.Failure();
    // One more number is drawn after the match. If one loop had drawn more or fewer numbers than
    // the other, this draw would be expected to differ.
    return {match.Trace(), simulator.Summary(), std::move(watcher->shown_), simulator.Game().Svc.Random->Draw()};
}

using test::MatchCase;

class SleepingLoop : public ::testing::TestWithParam<MatchCase> {};

TEST_P(SleepingLoop, PlaysTheSameMatchFrameForFrameAsThePollingLoop)
{
    const MatchCase& c = GetParam();
    for (std::uint32_t seed : {3u, 11u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const sim::SimOptions options = test::MatchOptions(c, seed, 1);
        const MatchRun polling = Play(options, false);
        const MatchRun sleeping = Play(options, true);
        EXPECT_EQ(polling.Summary.FramesSlept, 0);
        // With frames shorter than the 1350 ms wait some frames must have been slept through. With
        // 2000 ms frames the bound is -1, so a run that never sleeps passes as well.
        EXPECT_GT(sleeping.Summary.FramesSlept, c.MsPerFrame < 1350 ? 0 : -1);
        EXPECT_EQ(sleeping.Trace, polling.Trace);
        // Slept frames still count as frames, so both totals must agree.
        EXPECT_EQ(sleeping.Summary.Frames, polling.Summary.Frames);
        EXPECT_EQ(sleeping.Summary.Tricks, polling.Summary.Tricks);
        EXPECT_EQ(sleeping.Summary.HumanWins, polling.Summary.HumanWins);
        EXPECT_EQ(sleeping.NextDraw, polling.NextDraw) << "the random source was drawn differently";
        // Sizes first, because the loop below indexes both lists by the length of one.
        ASSERT_EQ(sleeping.Shown.size(), polling.Shown.size());
        for (std::size_t i = 0; i < polling.Shown.size(); ++i)
            ASSERT_EQ(sleeping.Shown[i], polling.Shown[i]) << "shown frame " << i;
    }
}

// Frame lengths that do and do not divide the wait, and one longer than it.
INSTANTIATE_TEST_SUITE_P(Options, SleepingLoop,
                         ::testing::Values(MatchCase{"four_players_16ms", 4, false, false, false, 16},
                                           MatchCase{"three_players_slow_sorting_5ms", 3, false, true, true, 5},
                                           MatchCase{"partnerships_7ms", 4, true, false, false, 7},
                                           MatchCase{"four_players_sorting_1ms", 4, false, false, true, 1},
                                           MatchCase{"three_players_2s", 3, false, false, false, 2000}),
                         test::MatchName);

// Walks one game through its states, changing a field at a time and mostly setting it back, so
// that each expectation hangs on the last change. Keep the order when adding a step.
TEST(QuietSpell, OnlyAGameThatWaitsWithNothingHeldIsQuiet)
{
    GameData g;
    g.Svc = {};
    FrameInput none;
    FrameInput click;
    click.LeftButton = true;
    FrameInput r;
    PressKey(r, ScanCode::R);

    g.GameState = StateId::Paused;
    // The clock has 256 ms left before it wraps, so the deadline 1351 ms later is 1095, a smaller
    // number than the start.
    g.PauseStart = 0xFFFFFF00u; // wraps
    g.PauseLength = 1350;
    const QuietSpell wait = QuietUntil(g, none);
    EXPECT_TRUE(wait.Quiet);
    EXPECT_TRUE(wait.HasDeadline);
    // The deadline lies one millisecond past the pause length: 1351 for a pause of 1350.
    EXPECT_EQ(wait.Until, 0xFFFFFF00u + 1351u);
    EXPECT_EQ(QuietMilliseconds(wait, 0xFFFFFF00u, 99), 1351u);
    EXPECT_EQ(QuietMilliseconds(wait, 0xFFFFFF00u + 1351u, 99), 0u);
    // At 2000 ms the deadline is 649 ms past. A bare unsigned subtraction would give a huge wait
    // here instead of 0.
    EXPECT_EQ(QuietMilliseconds(wait, 0xFFFFFF00u + 2000u, 99), 0u) << "overdue";
    EXPECT_FALSE(QuietUntil(g, click).Quiet) << "a held button acts in the next frame";
    EXPECT_FALSE(QuietUntil(g, r).Quiet);

    // The human's turn has no end of its own, so without a deadline the caller's limit, 99, comes
    // back as the wait.
    g.GameState = StateId::NormalPlay;
    g.HumanToPlay = true;
    const QuietSpell turn = QuietUntil(g, none);
    EXPECT_TRUE(turn.Quiet);
    EXPECT_FALSE(turn.HasDeadline);
    EXPECT_EQ(QuietMilliseconds(turn, 5, 99), 99u);
    g.PickedSlot = 2;
    EXPECT_FALSE(QuietUntil(g, none).Quiet) << "the picked card leaves in this frame";
    g.PickedSlot = -1;
    g.Seat[0].Hand[1].Moving = true;
    EXPECT_FALSE(QuietUntil(g, none).Quiet) << "a card in flight";
    g.Seat[0].Hand[1].Moving = false;
    // A highlight that is switched on but lies on no card, at seat 0's turn with a card in hand,
    // still has work to do in the next frame.
    g.HighlightShown = true;
    g.HighlightSlot = -1;
    g.TurnSeat = 0;
    g.Seat[0].Hand[1].Present = true;
    EXPECT_FALSE(QuietUntil(g, none).Quiet) << "a keyboard player's highlight is about to be placed";
    g.HighlightSlot = 1;
    EXPECT_TRUE(QuietUntil(g, none).Quiet) << "the highlight lies on a card";
    g.HighlightShown = false;
    g.HumanToPlay = false;
    EXPECT_FALSE(QuietUntil(g, none).Quiet) << "a computer player is about to play";

    // These states are busy even with no input at all.
    for (StateId busy : {StateId::DealingCards, StateId::GettingCardsGathering, StateId::GettingCards,
                         StateId::GatherAroundFirstCard, StateId::SpreadAheadFirstCard, StateId::ManaCard}) {
        g.GameState = busy;
        EXPECT_FALSE(QuietUntil(g, none).Quiet) << StateText(busy);
    }
    g.GameState = StateId::EndOfMatch;
    EXPECT_TRUE(QuietUntil(g, none).Quiet);
    EXPECT_FALSE(QuietUntil(g, click).Quiet) << "the click starts the next hand";

    // The Paused flag is the hold by P, not the timed state StateId::Paused. It makes even dealing
    // quiet, which was busy above, and it has no deadline.
    g.GameState = StateId::DealingCards;
    g.Paused = true;
    EXPECT_TRUE(QuietUntil(g, none).Quiet) << "P holds everything";
    EXPECT_FALSE(QuietUntil(g, none).HasDeadline);
}

} // namespace
} // namespace corvane
