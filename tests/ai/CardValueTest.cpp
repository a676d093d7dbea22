#include "ai/ComputerPlayer.h"

#include "Positions.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

constexpr int16 Seat = 1;

struct ValueCase {
    test::Position Position;
    std::string_view Card;
    int16 Higher;
    int16 Lower;
    double Value;
};

KnownCards KnownFor(const SeatView& v) { return CollectKnownCards(v, BuildCandidates(v)); }

TEST(CardValue, CountsKnownCardsAboveAndBelow)
{
    const ValueCase cases[] = {
        // Following the C 9 with no other C known.
        {{"C9", "C3 C12 C15"}, "C12", 1, 2, 11.3},
        {{"C9", "C3 C12 C15"}, "C15", 0, 3, 16.3},
        {{"C9", "C3 C12 C15"}, "C3", 3, 0, 4.3},
        // A lead at the start of a hand: only the hand and the undealt card.
        {{"", "C16 H9 S3", "", "D2"}, "C16", 0, 0, 14.0},
        {{"", "C16 H9 S3", "", "C5"}, "C16", 0, 1, 15.1},
        {{"", "C16 H9 S3", "", "H12"}, "H9", 1, 0, 8.1},
        {{"", "C16 H9 S3", "", "S2"}, "S3", 0, 1, 2.1},
        // Taken tricks count, in any pile.
        {{"", "S16", "S2 S3 S4 S5 S6 S7 S8 S9 S10 S11 S12 S13 S14 S15"}, "S16", 0, 14, 29.4},
        {{"", "S2", "S3 S4 S5 S6 S7 S8 S9 S10 S11 S12 S13 S14 S15 S16"}, "S2", 14, 0, 15.4},
        {{"D8", "H9", "H2 C16 H14 D3"}, "H9", 1, 1, 7.2},
        // A card seen in two places counts once.
        {{"", "C16", "C5", "C5"}, "C16", 0, 1, 15.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "table \"" << c.Position.Table << "\" hand \"" << c.Position.Hand
                                        << "\" piles \"" << c.Position.Piles << "\" undealt "
                                        << c.Position.Undealt << " card " << c.Card);
        auto g = test::NewGame();
        test::SetUp(*g, c.Position, Seat);
        const SeatView v = SeatViewOf(*g, Seat);
        const KnownCards known = KnownFor(v);
        const int16 card = test::CardId(c.Card);
        EXPECT_EQ(KnownHigher(v, known, card), c.Higher);
        EXPECT_EQ(KnownLower(v, known, card), c.Lower);
        EXPECT_FLOAT_EQ(CardValue(v, known, card), static_cast<float>(c.Value));
    }
}

TEST(KnownCards, IgnoresWhatTheSeatCannotSee)
{
    auto g = test::NewGame();
    test::SetUp(*g, {"C9", "C12"}, Seat);
    test::SetHandIds(*g, 2, "C13 C14");      // another seat's hand
    test::SetHumanHand(*g, "C15 C16");
    g->Table[1].Card = test::CardId("C11");  // past TableCount
    g->Piles[3].Pile[0].Card = test::CardId("C2"); // past PileCount
    g->Seat[Seat].HandIds[1] = test::CardId("C3"); // past HandCount
    g->Deck[39].Card = test::CardId("C4");   // dealt position, not the undealt one

    const SeatView v = SeatViewOf(*g, Seat);
    const KnownCards known = KnownFor(v);
    const int16 c12 = test::CardId("C12");
    EXPECT_EQ(KnownHigher(v, known, c12), 0);
    EXPECT_EQ(KnownLower(v, known, c12), 1);
}

TEST(KnownCards, UndealtCardFollowsTheHandSize)
{
    // Hand 3 deals 8 cards a seat: the card at deck position 32 stays in the deck.
    auto g = test::NewGame();
    g->HandNo = 3;
    test::SetUp(*g, {"", "C12", "", "C13"}, Seat);
    g->Deck[40].Card = test::CardId("C2"); // hand 1's position, not this hand's
    const SeatView v = SeatViewOf(*g, Seat);
    const KnownCards known = KnownFor(v);
    const int16 c12 = test::CardId("C12");
    EXPECT_EQ(KnownHigher(v, known, c12), 1);
    EXPECT_EQ(KnownLower(v, known, c12), 0);
}

TEST(IsMaster, NeedsEveryHigherCardAccountedFor)
{
    auto g = test::NewGame();
    test::SetUp(*g, {"", "H14 H16 D9", "H15", "D16"}, Seat);
    const SeatView v = SeatViewOf(*g, Seat);
    const KnownCards known = KnownFor(v);
    EXPECT_TRUE(IsMaster(v, known, test::CardId("H14")));
    EXPECT_TRUE(IsMaster(v, known, test::CardId("H16")));
    EXPECT_FALSE(IsMaster(v, known, test::CardId("D9")));
}

struct WinCase {
    std::string_view Table;
    std::string_view Card;
    bool Now;
    bool ByFollowing;
};

TEST(WinsNow, TellsTrumpingFromFollowing)
{
    const WinCase cases[] = {
        {"", "C16", false, false},
        {"C9", "C12", true, true},
        {"C9", "C3", false, false},
        {"C9", "H2", true, false},
        {"C9", "D16", false, false},
        {"C9 C12", "C10", false, false}, // above the led card, not the highest
        {"C9 H4", "C16", false, false},  // trumped: the led family cannot win
        {"C9 H4", "H16", false, false},  // nor a higher trump
        {"C9 H4", "D2", true, false},
        {"C9 H4 D2", "S2", true, false},
        {"C9 H4 D2 S3", "C2", false, false}, // a full trick of four: nothing wins
        {"C9 C5 C4 C3", "C16", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "table \"" << c.Table << "\" card " << c.Card);
        auto g = test::NewGame();
        test::SetTable(*g, c.Table);
        const SeatView v = SeatViewOf(*g, Seat);
        EXPECT_EQ(WinsNow(v, test::CardId(c.Card)), c.Now);
        EXPECT_EQ(WinsByFollowing(v, test::CardId(c.Card)), c.ByFollowing);
    }
}

} // namespace
} // namespace corvane
