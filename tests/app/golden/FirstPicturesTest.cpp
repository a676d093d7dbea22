// The pictures a deal's first frames show are made first and the rest once
// the first frame is out. Over whole matches every frame said to need no
// missing picture draws the same with the first pictures (and the faces of
// the deal's first round) as with the whole set, and each deal starts with
// such frames. The rest joins the set in use when made, at once for a frame
// that needs it, and never a set of another scale.

#include "app/FirstPictures.h"
#include "app/TableScale.h"

#include "game/CardModel.h"
#include "game/HandSetUp.h"
#include "game/fakes/RecordingSoundBoard.h"

#include "platform/ScaledBlit.h"
#include "resources/PictureTable.h"
#include "resources/ScaledGraphics.h"
#include "tools/sim/FramePainter.h"
#include "tools/sim/GamePictures.h"
#include "tools/sim/Simulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <thread>

namespace corvane {
namespace {

// The pictures of one scale, made whole and made as the first group only. Failure is empty when
// both were made.
struct Sets {
    Graphics Whole;
    Graphics First;
    std::string Failure;
};

// Makes the sets of a scale once and keeps them for the whole run, as two of the matches share
// 1.8. The reference stays valid because a std::map does not move its entries. A failure is kept
// too, so a later call reports it again.
const Sets& SetsAt(double k)
{
    static std::map<double, Sets> sets;
    auto [it, fresh] = sets.try_emplace(k);
    Sets& s = it->second;
    if (!fresh)
        return s;
    Graphics base;
    MasterPictures masters;
    // Each step runs only if the one before succeeded, so Failure names the first thing that went
    // wrong.
    if (auto failure = sim::LoadGamePictures(CORVANE_TEST_PAK, base, 1.0, &masters))
        s.Failure = *failure;
    else if (auto missing = MakeGraphicsForScale(base, masters, k, s.Whole))
        s.Failure = missing->Master;
    else if (auto missingFirst = MakeGraphicsForScale(base, masters, k, s.First, GroupOf(PictureGroup::First)))
        s.Failure = missingFirst->Master;
    return s;
}

// The first pictures with the faces of the deal's first round, as the game
// start makes them.
Graphics OpeningSet(const Sets& sets, const GameData& g)
{
    // A copy, so that the faces added for one hand do not stay in the shared set for the next.
    Graphics opening = sets.First;
    const OpeningCards cards = FirstRoundOfTheDeal(g); // the range below views it
    for (const int16 card : cards.View())
        opening.SurfCard[static_cast<std::size_t>(card)] = sets.Whole.SurfCard[static_cast<std::size_t>(card)];
    return opening;
}

// One simulated match; K is the scale its pictures are made for.
struct Match {
    std::uint32_t Seed;
    int16 Players;
    bool Partnerships;
    bool Slow;
    double K;
};

// GoogleTest finds this by argument lookup and uses it to describe the parameter in its messages.
void PrintTo(const Match& m, std::ostream* os)
{
    *os << m.Players << " players" << (m.Partnerships ? ", partnerships" : "") << (m.Slow ? ", slow" : "")
        << ", seed " << m.Seed << ", k " << m.K;
}

class FirstPictures : public ::testing::TestWithParam<Match> {};

// Plays a match step by step and paints each eligible frame twice, once from the whole set and
// once from the opening set, and compares the pixels.
TEST_P(FirstPictures, DrawEveryFrameThatNeedsNoMissingPictureAsTheWholeSetDoes)
{
    const Match& m = GetParam();
    const Sets& sets = SetsAt(m.K);
    ASSERT_EQ(sets.Failure, "");
    sim::SimOptions options;
    options.Seed = m.Seed;
    options.Players = m.Players;
    options.Partnerships = m.Partnerships;
    options.Slow = m.Slow;
    sim::Simulator simulator(options, nullptr);
    simulator.Start();
    // A reference, so it shows the game as it stands after each Step.
    const GameData& g = simulator.Game();
    sim::FramePainter whole(sets.Whole, 800, 600, m.K);
    std::unique_ptr<sim::FramePainter> opening;
    Graphics openingSet;
    // Hands count from 1, so the first step already looks like a change of hand and sets up the
    // opening set.
    int16 lastHand = 0;
    int hands = 0;
    int framesThisHand = 0;
    int fewestFrames = 1 << 30; // of any hand, before a picture is missing
    bool missingSeen = true;
    sim::SimStatus status = sim::SimStatus::Running;
    while (status == sim::SimStatus::Running) {
        status = simulator.Step();
        if (g.HandNo != lastHand) {
            // At the first hand there is no earlier one whose frames could be counted.
            if (hands > 0)
                fewestFrames = std::min(fewestFrames, framesThisHand);
            lastHand = g.HandNo;
            framesThisHand = 0;
            ++hands;
            // Each hand deals other cards in its first round, so the set and its painter are made
            // anew. The whole set's painter serves the entire match.
            openingSet = OpeningSet(sets, g);
            opening = std::make_unique<sim::FramePainter>(openingSet, 800, 600, m.K);
            missingSeen = false;
        }
        // Once a frame needs a missing picture, the rest of the hand is skipped, even frames that
        // would need none. The count is therefore the unbroken run of frames at the start of the
        // hand.
        if (missingSeen || ShowsMissingPicture(g, openingSet)) {
            missingSeen = true;
            continue;
        }
        ++framesThisHand;
        const Surface& want = whole.Paint(g, simulator.Pointer());
        ASSERT_EQ(opening->Paint(g, simulator.Pointer()).Pixels, want.Pixels)
            << "hand " << g.HandNo << ", frame " << simulator.Summary().Frames;
    }
    ASSERT_EQ(status, sim::SimStatus::Finished) << simulator.Failure();
    // No change of hand follows the last one, so its frames are taken into account here.
    fewestFrames = std::min(fewestFrames, framesThisHand);
    EXPECT_EQ(hands, 10);
    // The human's second card comes a round after the first, in every hand.
    EXPECT_GE(fewestFrames, m.Players);
}

// Covers four players, three players at slow speed, and partnerships, at two scales.
INSTANTIATE_TEST_SUITE_P(WholeMatches, FirstPictures,
                         ::testing::Values(Match{1, 4, false, false, 1.8}, Match{2, 3, false, true, 2.7},
                                           Match{3, 4, true, false, 1.8}));

// Each case puts one thing on show that has no picture, and asks again with everything made. The
// end of the test turns this round with records that must not count.
TEST(ShowsMissingPicture, ForAFaceNotMadeAndForTheSheetWithoutItsPage)
{
    Graphics made;
    // Four blank pixels are enough for a face to count as made; only cards 7 and 8 have one here.
    made.SurfCard[7].Pixels.assign(4, 0);
    made.SurfCard[8].Pixels.assign(4, 0);
    const GameData fresh;
    // A fresh game misses nothing even with no pictures at all, so a true result below comes from
    // the case's own change.
    ASSERT_FALSE(ShowsMissingPicture(fresh, Graphics{}));
    struct Case {
        const char* What;
        void (*Change)(GameData&);
    };
    const Case cases[] = {
        {"a card in the human's hand, face down",
         [](GameData& g) {
             // The human's card counts even face down, while a face down card of seat 2 at the end
             // of the test does not.
             g.Seat[0].Hand[12].Present = true;
             g.Seat[0].Hand[12].Card = 9;
         }},
        {"a face up card of another hand",
         [](GameData& g) {
             g.Seat[3].Hand[0].Present = g.Seat[3].Hand[0].FaceUp = true;
             g.Seat[3].Hand[0].Card = 59;
         }},
        {"a face up card on the table",
         [](GameData& g) {
             g.TableCount = 2;
             g.Table[1].Present = g.Table[1].FaceUp = true;
         }},
        {"the top of the deck face up", [](GameData& g) { g.Deck[7].Present = g.Deck[7].FaceUp = true; }},
        {"the card being dealt face up",
         [](GameData& g) {
             // With DeckTop 20 the card being dealt is Deck[19].
             g.DeckTop = 20;
             g.Deck[19].Present = g.Deck[19].FaceUp = true;
         }},
        {"the score sheet", [](GameData& g) { g.GameState = StateId::EndOfMatch; }},
    };
    for (const Case& c : cases) {
        GameData g;
        c.Change(g);
        EXPECT_TRUE(ShowsMissingPicture(g, made)) << c.What;
        // The same game with all faces and the score page made must miss nothing, which shows that
        // the absent picture was the cause.
        Graphics all = made;
        for (Surface& face : all.SurfCard)
            face.Pixels.assign(4, 0);
        all.SurfScorePage.Pixels.assign(4, 0);
        EXPECT_FALSE(ShowsMissingPicture(g, all)) << c.What << ", everything made";
    }
    // Backs, faces that are made, and records that are not drawn: past the
    // table's count, below the card being dealt or under the deck's top eight.
    GameData g;
    g.Seat[2].Hand[0].Present = true;
    g.Seat[0].Hand[3].Present = true;
    g.Seat[0].Hand[3].Card = 7;
    g.Seat[1].Hand[3].Present = g.Seat[1].Hand[3].FaceUp = true;
    g.Seat[1].Hand[3].Card = 8;
    g.Deck[0].Present = true;
    // A face up card in a pile does not count as missing, though its face may not be made.
    g.Piles[0].Pile[0].Present = g.Piles[0].Pile[0].FaceUp = true;
    g.TableCount = 1;
    // Table[1] lies past a count of 1.
    g.Table[1].Present = g.Table[1].FaceUp = true;
    g.DeckTop = 20;
    // Deck[18] is one below the card being dealt, Deck[19].
    g.Deck[18].Present = g.Deck[18].FaceUp = true;
    // The top eight from DeckTop 20 are Deck[20] to Deck[27], so Deck[28] is the first one beneath
    // them.
    g.Deck[28].Present = g.Deck[28].FaceUp = true;
    EXPECT_FALSE(ShowsMissingPicture(g, made));
}

// The start makes the first round's faces before the hand is dealt, from
// copies; the deal that follows must be the one worked out, and the copies
// must leave the game and its random numbers as they were.
TEST(FirstRoundOfNextHand, IsTheFirstRoundNewHandDeals)
{
    struct Case {
        std::uint32_t Seed;
        int16 Players;
        bool Partnerships;
        int HandsBefore; // dealt before the one worked out
    };
    // The last column picks the hand worked out: 0 is the first, 1 the second, and 9 the tenth and
    // last of a match.
    const Case cases[] = {{1, 4, false, 0}, {2, 3, false, 0}, {3, 4, true, 0}, {7, 3, false, 1}, {42, 4, false, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "seed " << c.Seed << ", " << c.Players << " players, after "
                                          << c.HandsBefore << " hands");
        auto g = std::make_unique<GameData>(PlayOptions{.PlayerCount = c.Players, .Partnerships = c.Partnerships});
        // The game and the forecast get the same source. A number drawn from it by the forecast
        // would shift the deal that follows.
        SeededRandom random(c.Seed);
        RecordingSoundBoard sound;
        g->Svc.Random = &random;
        g->Svc.Sound = &sound;
        ChooseNames(*g);
        // Earlier hands are only dealt, not played, to bring the hand number and the random source
        // forward.
        for (int hand = 0; hand < c.HandsBefore; ++hand)
            NewHand(*g);
        const std::size_t soundsBefore = sound.Total();
        // The forecast has to come before NewHand, which then deals the real hand from the
        // untouched game.
        const OpeningCards worked = FirstRoundOfNextHand(*g, random);
        EXPECT_EQ(sound.Total(), soundsBefore);
        NewHand(*g);
        const OpeningCards dealt = FirstRoundOfTheDeal(*g);
        // One card for each player makes a round.
        ASSERT_EQ(worked.Count, static_cast<std::size_t>(c.Players));
        EXPECT_EQ(std::vector<int16>(worked.View().begin(), worked.View().end()),
                  std::vector<int16>(dealt.View().begin(), dealt.View().end()));
    }
}

// Holds a scaling object with the base pictures and masters loaded, and the set and draw state it
// fills. Tests ask for pictures ahead, put them to use for an output size, and then take the rest.
class MadeAhead : public ::testing::Test {
protected:
    // The loader returns a failure text, so false means that it succeeded.
    void SetUp() override
    {
        ASSERT_FALSE(sim::LoadGamePictures(CORVANE_TEST_PAK, scaling_.Base(), 1.0, &scaling_.Masters()));
        scaling_.SetTable({800, 600, 102, 153});
    }

    // Takes the rest as frames would, none of them showing a face.
    void TakeLaterUntilDone()
    {
        // A limit in time, so that a rest that never arrives fails the test instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (scaling_.AwaitingLater() && std::chrono::steady_clock::now() < deadline) {
            // True would mean that the set in use was replaced, as in the broken master test;
            // joining the rest keeps the scale and gives false.
            EXPECT_FALSE(scaling_.TakeLater(gfx_, draw_, true, false));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    TableScaling scaling_;
    Graphics gfx_;
    DrawState draw_;
};

// Follows the usual course: the first pictures go into use, single faces are added, nothing more
// comes before the first frame, and then the rest joins until the set equals one made in one go.
TEST_F(MadeAhead, FirstPicturesComeAloneAndTheRestOnceTheFirstFrameIsOut)
{
    scaling_.MakeAhead(1.8);
    // The output must match the scale made ahead: 800 x 1.8 = 1440 and 600 x 1.8 = 1080.
    ASSERT_TRUE(scaling_.UseMadeAhead(1440, 1080, gfx_, draw_));
    EXPECT_EQ(draw_.BackBuffer.Width, 1440);
    EXPECT_EQ(gfx_.SurfBackground.Width, 1441);
    EXPECT_TRUE(gfx_.SurfCard[0].Pixels.empty());
    EXPECT_TRUE(gfx_.SurfScorePage.Pixels.empty());
    ASSERT_TRUE(scaling_.AwaitingLater());
    const std::array<std::int16_t, 2> opening{5, 40};
    // Makes just the faces asked for, at once; card 41 stays empty.
    scaling_.MakeFaces(opening, gfx_);
    EXPECT_EQ(gfx_.SurfCard[40].Width, ScaledEdge(102, 1.8) + 1);
    EXPECT_TRUE(gfx_.SurfCard[41].Pixels.empty());
    // Before the first frame is out nothing more is made.
    EXPECT_FALSE(scaling_.TakeLater(gfx_, draw_, false, false));
    // Gives any work that had been started too early time to finish and show itself in the next
    // call.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(scaling_.TakeLater(gfx_, draw_, false, false));
    EXPECT_TRUE(gfx_.SurfCard[0].Pixels.empty());

    TakeLaterUntilDone();
    ASSERT_FALSE(scaling_.AwaitingLater());
    // The yardstick: the same scale made in one call with no grouping.
    Graphics whole;
    ASSERT_FALSE(MakeGraphicsForScale(scaling_.Base(), scaling_.Masters(), 1.8, whole));
    for (const PictureEntry& entry : PictureEntries()) {
        // An entry is either a surface or a font; null here means that it is a font.
        if (const Surface* surface = SurfaceIn(gfx_, entry)) {
            EXPECT_EQ(surface->Pixels, SurfaceIn(whole, entry)->Pixels) << entry.File;
            EXPECT_EQ(surface->Width, SurfaceIn(whole, entry)->Width) << entry.File;
            continue;
        }
        EXPECT_EQ(FontIn(gfx_, entry)->Picture().Pixels, FontIn(whole, entry)->Picture().Pixels) << entry.File;
        EXPECT_EQ(FontIn(gfx_, entry)->CellHeight(), FontIn(whole, entry)->CellHeight()) << entry.File;
    }
    // The two fonts must still share one picture after the rest has joined, not hold a copy each.
    EXPECT_EQ(gfx_.FontSheet[3].SharedPicture(), gfx_.FontHandParker.SharedPicture());
    EXPECT_FALSE(scaling_.TakeLater(gfx_, draw_, true, true)); // nothing left to take
    scaling_.MakeFaces(opening, gfx_);                         // nor to make
}

TEST_F(MadeAhead, FacesAskedForComeWithTheFirstPictures)
{
    const std::array<std::int16_t, 3> opening{5, 40, 59};
    scaling_.MakeAhead(2.7, opening);
    ASSERT_TRUE(scaling_.UseMadeAhead(2160, 1620, gfx_, draw_));
    Graphics faces;
    // Makes the faces alone, to compare with those that came along with the first pictures.
    ASSERT_FALSE(MakeGraphicsForScale(scaling_.Base(), scaling_.Masters(), 2.7, faces, FacesOf(opening)));
    for (const std::int16_t card : opening)
        EXPECT_EQ(gfx_.SurfCard[static_cast<std::size_t>(card)].Pixels,
                  faces.SurfCard[static_cast<std::size_t>(card)].Pixels)
            << card;
    EXPECT_TRUE(gfx_.SurfCard[41].Pixels.empty());
    // Made once: the start's call after the deal finds them there.
    const std::uint16_t* made = gfx_.SurfCard[40].Pixels.data();
    // Card 40 is already there and 41 is not, so the call must leave the one and make the other.
    const std::array<std::int16_t, 2> dealt{40, 41};
    scaling_.MakeFaces(dealt, gfx_);
    // The same pixel address shows that the face was not made a second time.
    EXPECT_EQ(gfx_.SurfCard[40].Pixels.data(), made);
    EXPECT_EQ(gfx_.SurfCard[41].Width, ScaledEdge(102, 2.7) + 1);
}

// A frame that shows a face can't do without the rest, so TakeLater finishes all of it within this
// one call, even though the first frame is not yet out.
TEST_F(MadeAhead, AFrameThatShowsAFaceWaitsForTheRest)
{
    scaling_.MakeAhead(2.7);
    ASSERT_TRUE(scaling_.UseMadeAhead(2160, 1620, gfx_, draw_));
    EXPECT_FALSE(scaling_.TakeLater(gfx_, draw_, false, true)); // even before it was started
    EXPECT_FALSE(scaling_.AwaitingLater());
    EXPECT_EQ(gfx_.SurfCard[59].Width, ScaledEdge(102, 2.7) + 1);
    EXPECT_EQ(gfx_.SurfScorePage.BaseWidth, scaling_.Base().SurfScorePage.Width);
}

// The rest is started for 1.8, then the output shrinks to 1200 x 900, which is a scale of 1200 /
// 800 = 1.5. Pictures of the old scale must not join the new set.
TEST_F(MadeAhead, RestMadeForAScaleNoLongerInUseIsDropped)
{
    scaling_.MakeAhead(1.8);
    ASSERT_TRUE(scaling_.UseMadeAhead(1440, 1080, gfx_, draw_));
    EXPECT_FALSE(scaling_.TakeLater(gfx_, draw_, true, false));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // FollowOutput returns false until the new scale's set is in use, so it is called again as
    // frames would call it.
    while (!scaling_.FollowOutput(1200, 900, gfx_, draw_) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(draw_.BackBuffer.Width, 1200);
    EXPECT_FALSE(scaling_.AwaitingLater());
    // Even a frame that needs a face gets nothing more, since the 1.5 set is complete; the widths
    // below are those of 1.5.
    EXPECT_FALSE(scaling_.TakeLater(gfx_, draw_, true, true));
    EXPECT_EQ(gfx_.SurfCard[0].Width, ScaledEdge(102, 1.5) + 1);
    EXPECT_EQ(gfx_.SurfBackground.Width, 1201);
}

TEST_F(MadeAhead, RestWithABrokenMasterGivesTheScaleOneSet)
{
    // Four bytes that begin like a PNG but hold no picture. Both sizes of the master are replaced,
    // so neither can stand in for the other.
    for (const char* name : {"2C.png", "2C-2x.png"})
        scaling_.Masters().Keep(name, {0x89, 'P', 'N', 'G'});
    scaling_.MakeAhead(1.8);
    // The first pictures contain no faces, so the broken master does not stop them from being
    // used.
    ASSERT_TRUE(scaling_.UseMadeAhead(1440, 1080, gfx_, draw_));
    // The rest can't be made, so the set falls back to the base pictures, and true reports the
    // change: the widths below are 800 and 102, without the extra pixel of scaled pictures.
    EXPECT_TRUE(scaling_.TakeLater(gfx_, draw_, true, true));
    EXPECT_EQ(draw_.BackBuffer.Width, 800);
    EXPECT_EQ(gfx_.SurfCard[0].Width, 102);
    EXPECT_EQ(gfx_.SurfBackground.Width, 800);
}

} // namespace
} // namespace corvane
