// The computer seats at the expert level in the running game think on a
// thread of their own: the frames go on while they do, and each plays the
// card the expert gives for its position, as when it is worked out in the
// frame that asks (the simulator's way).

#include "FrameSteps.h"
#include "ai/ExpertPlayer.h"
#include "app/ExpertOpponents.h"
#include "app/GameFrame.h"
#include "headless/HeadlessGame.h"
#include "tools/sim/AutoHuman.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace corvane {
namespace {

using test::Frame;

// Counts the frames in which an expert seat was not ready to play.
class CountingExpert final : public ExpertChoice {
public:
    explicit CountingExpert(ExpertChoice& inner) : inner_(inner) {}
    bool Ready(const SeatView& view) override
    {
        const bool ready = inner_.Ready(view);
        NotReady += ready ? 0 : 1;
        return ready;
    }
    std::int16_t ChooseCard(const SeatView& view) override { return inner_.ChooseCard(view); }
    int NotReady = 0;

private:
    ExpertChoice& inner_;
};

// Every card of the first hand in the order played, seat 0 by the book's
// clicks; the frames of a thinking expert go by in real time too.
std::vector<PlayRec> FirstHandPlays(HeadlessGame& game)
{
    std::vector<PlayRec> plays;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (game.g.HandNo == 1 && game.g.GameState != StateId::EndOfMatch &&
           std::chrono::steady_clock::now() < deadline) {
        int16 aimed = -1;
        const FrameInput in = sim::HumanInput(game.g, false, aimed);
        Frame(game, in);
        for (auto i = static_cast<int>(plays.size()); i < game.g.PlayCount; ++i)
            plays.push_back(game.g.Plays[static_cast<std::size_t>(i)]);
        if (game.g.Svc.Expert != nullptr && !game.g.HumanToPlay)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return plays;
}

struct OpponentsCase {
    const char* Name;
    int16 Players;
    bool Partnerships;
    std::uint32_t Seed;
};

class ExpertOpponentsOffTheFrame : public ::testing::TestWithParam<OpponentsCase> {};

TEST_P(ExpertOpponentsOffTheFrame, PlayTheCardsOfTheExpertWorkedOutInTheFrame)
{
    const OpponentsCase& c = GetParam();
    GameOptions options{.Seed = c.Seed, .PlayerCount = c.Players, .Partnerships = c.Partnerships};
    options.Levels = {OpponentLevel::Book, OpponentLevel::Expert, OpponentLevel::Expert, OpponentLevel::Expert};

    HeadlessGame inFrame(options);
    inFrame.Start();
    const std::vector<PlayRec> expected = FirstHandPlays(inFrame);

    HeadlessGame threaded(options);
    ExpertOpponents opponents(ExpertSeedOf(c.Seed), threaded.g.Cards);
    CountingExpert counting(opponents);
    threaded.g.Svc.Expert = &counting;
    threaded.Start();
    const std::vector<PlayRec> played = FirstHandPlays(threaded);

    ASSERT_EQ(played.size(), static_cast<std::size_t>(c.Players) * 10);
    ASSERT_EQ(played.size(), expected.size());
    for (std::size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(played[i].Seat, expected[i].Seat) << "play " << i;
        EXPECT_EQ(played[i].Card, expected[i].Card) << "play " << i;
    }
    // Every expert decision starts with a frame that finds it not ready.
    EXPECT_GE(counting.NotReady, 10 * (c.Players - 1));
}

INSTANTIATE_TEST_SUITE_P(Tables, ExpertOpponentsOffTheFrame,
                         ::testing::Values(OpponentsCase{"three_players", 3, false, 11},
                                           OpponentsCase{"four_players", 4, false, 12},
                                           OpponentsCase{"partnerships", 4, true, 13}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace corvane
