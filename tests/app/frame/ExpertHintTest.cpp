// H at the human's turn: the keyboard frame goes onto the card the expert
// would play from the human's seat, once the worker has it, and Enter plays
// that card. Played frame by frame in the headless game.

#include "FrameSteps.h"
#include "GameTestSupport.h"

#include "ai/ExpertPlayer.h"
#include "app/ExpertHint.h"
#include "app/GameFrame.h"
#include "game/CardHighlight.h"
#include "game/SeatView.h"
#include "tools/sim/AutoHuman.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace corvane {
namespace {

using test::FrameLimit;
using test::Key;

// One frame as the game runs it: the hint's key and answer, then the game.
void Frame(HeadlessGame& game, ExpertHint& hint, const FrameInput& in = {})
{
    HandleHintKey(hint, game.g, in);
    test::Frame(game, in);
}

// Frames without a key until the hint has answered; the game stands still
// meanwhile, since the human is to play.
void AwaitAnswer(HeadlessGame& game, ExpertHint& hint)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (hint.Waiting() && std::chrono::steady_clock::now() < deadline) {
        Frame(game, hint);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(hint.Waiting()) << "the hint never answered";
}

void AwaitHumanTurn(HeadlessGame& game, ExpertHint& hint)
{
    for (int frame = 0; frame < FrameLimit && !sim::HumanCanPlayNow(game.g); ++frame)
        Frame(game, hint);
    ASSERT_TRUE(sim::HumanCanPlayNow(game.g));
}

struct HintCase {
    const char* Name;
    int16 Players;
    bool Partnerships;
    std::uint32_t Seed;
};

class HintKey : public ::testing::TestWithParam<HintCase> {};

TEST_P(HintKey, FramesTheExpertsCardAndEnterPlaysIt)
{
    const HintCase& c = GetParam();
    auto game = test::PreparedGame(c.Players, c.Partnerships, false, c.Seed);
    GameData& g = game->g;
    const std::uint64_t seed = ExpertSeedOf(c.Seed);
    ExpertHint hint(seed, g.Cards);
    int turns = 0;
    while (turns < 10 && g.HandNo == 1 && g.GameState != StateId::EndOfMatch) {
        ASSERT_NO_FATAL_FAILURE(AwaitHumanTurn(*game, hint));
        SCOPED_TRACE(::testing::Message() << "turn " << turns);
        const int16 expert = ExpertCard(SeatViewOf(g, 0), seed);
        const int16 slot = sim::HumanSlotOf(g, expert);
        ASSERT_GE(slot, 0);

        Frame(*game, hint, Key(ScanCode::H));
        ASSERT_NO_FATAL_FAILURE(AwaitAnswer(*game, hint));
        EXPECT_EQ(HighlightedSlot(g), slot) << "the frame is on the expert's card";

        // Moved away, then asked again: the same card.
        Frame(*game, hint, Key(g.Seat[0].HandCount > 1 ? ScanCode::Left : ScanCode::Right));
        Frame(*game, hint, Key(ScanCode::Right));
        Frame(*game, hint, Key(ScanCode::H));
        ASSERT_NO_FATAL_FAILURE(AwaitAnswer(*game, hint));
        ASSERT_EQ(HighlightedSlot(g), slot);

        Frame(*game, hint, Key(ScanCode::Enter));
        const CardRec& rec = g.Seat[0].Hand[static_cast<std::size_t>(slot)];
        ASSERT_TRUE(rec.Moving && rec.Card == expert) << "Enter plays the framed card";
        EXPECT_EQ(HighlightedSlot(g), -1);
        ++turns;
        for (int frame = 0; frame < FrameLimit && g.HandNo == 1 && g.GameState != StateId::EndOfMatch &&
                            !sim::HumanCanPlayNow(g);
             ++frame)
            Frame(*game, hint);
    }
    EXPECT_EQ(turns, 10) << "every card of the first hand was played by the hint";
}

INSTANTIATE_TEST_SUITE_P(Tables, HintKey,
                         ::testing::Values(HintCase{"four_players", 4, false, 3},
                                           HintCase{"three_players", 3, false, 11},
                                           HintCase{"partnerships", 4, true, 5}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(HintKeyRefusal, NothingIsAskedWhenTheHumanMayNotPick)
{
    auto game = test::PreparedGame(4, false, false, 7);
    GameData& g = game->g;
    ExpertHint hint(ExpertSeedOf(7), g.Cards);
    // During the deal, and at the human's turn while held by P.
    Frame(*game, hint, Key(ScanCode::H));
    EXPECT_FALSE(hint.Waiting());
    ASSERT_NO_FATAL_FAILURE(AwaitHumanTurn(*game, hint));
    Frame(*game, hint, Key(ScanCode::P));
    Frame(*game, hint);
    Frame(*game, hint, Key(ScanCode::H));
    EXPECT_FALSE(hint.Waiting());
    EXPECT_FALSE(g.HighlightShown);

    // Held down, H asks once: the frame moved away stays where it was put.
    Frame(*game, hint, Key(ScanCode::P));
    Frame(*game, hint, Key(ScanCode::H));
    ASSERT_NO_FATAL_FAILURE(AwaitAnswer(*game, hint));
    ASSERT_TRUE(g.HighlightShown);
    FrameInput held = Key(ScanCode::H);
    PressKey(held, ScanCode::Right);
    const int16 moved = [&] {
        Frame(*game, hint, held);
        return HighlightedSlot(g);
    }();
    Frame(*game, hint, Key(ScanCode::H));
    EXPECT_FALSE(hint.Waiting());
    EXPECT_EQ(HighlightedSlot(g), moved);
}

TEST(HintKeyRefusal, AnAnswerForATurnPlayedMeanwhileIsNotShown)
{
    auto game = test::PreparedGame(4, false, false, 9);
    GameData& g = game->g;
    ExpertHint hint(ExpertSeedOf(9), g.Cards);
    ASSERT_NO_FATAL_FAILURE(AwaitHumanTurn(*game, hint));
    HandleHintKey(hint, g, Key(ScanCode::H));
    ASSERT_TRUE(hint.Waiting());
    // The human clicks a card of its own before the answer is taken.
    int16 card = -1;
    RunGameFrame(g, sim::HumanInput(g, false, card));
    ASSERT_GE(card, 0);
    ASSERT_NO_FATAL_FAILURE(AwaitAnswer(*game, hint));
    ASSERT_NO_FATAL_FAILURE(AwaitHumanTurn(*game, hint));
    EXPECT_FALSE(g.HighlightShown) << "no frame on the next turn without a key";
}

} // namespace
} // namespace corvane
