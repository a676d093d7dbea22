// A computer seat chooses from what it may know. Wherever a simulated match
// asks one for its card, the cards it cannot see are dealt out again among
// the other hands, and the view the game gives it must bring the same card.

#include "ai/ComputerPlayer.h"
#include "tests/support/SimulatedMatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace corvane {
namespace {

// The cards of every hand but the seat's, dealt out again at random into the
// same slots: each hand keeps its size, and the table, the piles and the
// undealt card stay where they are. The deck and the shuffle record are
// rewritten to match, so that no record tells which hand a card went to.
// Returns how many cards changed hands.
int ExchangeHiddenCards(GameData& g, int16 seat, std::mt19937& random)
{
    std::vector<int16> hidden;
    std::array<int16, DeckCards> holder{}; // the seat holding each hidden card
    for (int16 s = 0; s < g.PlayerCount; ++s) {
        const SeatRec& other = g.Seat[static_cast<std::size_t>(s)];
        for (int i = 0; s != seat && i < other.HandCount; ++i) {
            const int16 card = other.HandIds[static_cast<std::size_t>(i)];
            hidden.push_back(card);
            holder[static_cast<std::size_t>(card)] = s;
        }
    }
    std::vector<int16> dealt = hidden;
    std::shuffle(dealt.begin(), dealt.end(), random);
    std::array<int16, DeckCards> becomes{};
    std::iota(becomes.begin(), becomes.end(), int16{0});
    int moved = 0;
    for (std::size_t k = 0; k < hidden.size(); ++k) {
        becomes[static_cast<std::size_t>(hidden[k])] = dealt[k];
        moved += holder[static_cast<std::size_t>(hidden[k])] != holder[static_cast<std::size_t>(dealt[k])] ? 1 : 0;
    }
    const auto exchange = [&](int16& card) {
        if (card >= 0 && card < DeckCards)
            card = becomes[static_cast<std::size_t>(card)];
    };
    for (int16 s = 0; s < g.PlayerCount; ++s) {
        if (s == seat)
            continue;
        SeatRec& other = g.Seat[static_cast<std::size_t>(s)];
        for (int i = 0; i < other.HandCount; ++i)
            exchange(other.HandIds[static_cast<std::size_t>(i)]);
        for (CardRec& rec : other.Hand)
            if (rec.Present)
                exchange(rec.Card);
    }
    for (int i = 0; i < g.Cards.DeckSize; ++i) {
        exchange(g.Deck[static_cast<std::size_t>(i)].Card);
        exchange(g.ShuffleDrawn[static_cast<std::size_t>(i)]);
    }
    return moved;
}

// The game reaches the computer player through a plain function pointer, so
// the check it runs at every choice, and the game it looks into, are reached
// through this one pointer.
struct ChoiceCheck {
    const GameData* Game = nullptr;
    std::mt19937 Random{2024};
    int Positions = 0;
    int CardsMoved = 0;
};
ChoiceCheck* check = nullptr;

constexpr int ExchangesPerPosition = 3;

int16 ChooseAndCheck(const SeatView& view)
{
    const GameData& g = *check->Game;
    const int16 seat = view.Seat;
    EXPECT_EQ(seat, g.TurnSeat) << "the game asks for the seat whose turn it is";
    const int16 chosen = ChooseCard(view);
    EXPECT_EQ(ChooseCard(SeatViewOf(g, seat)), chosen);
    for (int n = 0; n < ExchangesPerPosition; ++n) {
        auto other = std::make_unique<GameData>(g);
        check->CardsMoved += ExchangeHiddenCards(*other, seat, check->Random);
        EXPECT_EQ(ChooseCard(SeatViewOf(*other, seat)), chosen)
            << "seat " << seat << " in hand " << g.HandNo << " with " << g.TableCount << " cards on the table";
    }
    ++check->Positions;
    return chosen;
}

using test::MatchCase;

class HiddenCards : public ::testing::TestWithParam<MatchCase> {};

TEST_P(HiddenCards, ExchangingTheCardsASeatCannotSeeKeepsItsChoice)
{
    const MatchCase& c = GetParam();
    ChoiceCheck seen;
    check = &seen;
    for (std::uint32_t seed : {5u, 6u}) {
        sim::SimOptions options = test::MatchOptions(c, seed, 1);
        options.SleepWhenQuiet = true;
        auto simulator = std::make_unique<sim::Simulator>(options, nullptr);
        seen.Game = &simulator->Game();
        simulator->Game().Svc.ChooseCard = &ChooseAndCheck;
        simulator->Start();
        ASSERT_EQ(simulator->Run(), sim::SimStatus::Finished) << simulator->Failure();
    }
    check = nullptr;
    // Every card the computer seats play in two matches was chosen here.
    EXPECT_EQ(seen.Positions, 2 * 55 * (c.Players - 1));
    EXPECT_GT(seen.CardsMoved, seen.Positions * ExchangesPerPosition) << "the exchanges moved cards between hands";
}

INSTANTIATE_TEST_SUITE_P(Seats, HiddenCards,
                         ::testing::Values(MatchCase{"three_players", 3, false}, MatchCase{"four_players", 4, false},
                                           MatchCase{"partnerships", 4, true}),
                         test::MatchName);

} // namespace
} // namespace corvane
