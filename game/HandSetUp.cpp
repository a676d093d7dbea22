/*
 * Brings the shared GameData to the start of a hand, ready for the state machine to deal.
 * StartNewMatch stops moving cards, raises NewMatchPending and then goes through NewHand, which
 * runs its steps in a fixed order. The human's row position is set before the slots are placed,
 * and the start seat before the play order and the deck spot, because the later steps read what
 * the earlier ones stored.
 */
#include "game/HandSetUp.h"

#include "game/CardModel.h"
#include "game/CardMotion.h"
#include "game/RandomDraw.h"

namespace corvane {

namespace {

void StartMatchIfPending(GameData& g)
{
    if (!g.NewMatchPending) {
        return;
    }
    g.NewMatchPending = false;
    g.SheetRows = 0;
    g.HandsPlayed = 0;
    g.TotalScore.fill(0);
    ChooseNames(g);
}

void ResetCounters(GameData& g)
{
    for (SeatRec& seat : g.Seat) {
        seat.HandCount = 0;
    }
    for (PileRec& pile : g.Piles) {
        pile.TakenCount = 0;
    }
    g.TableIdCount = 0;
    g.PlayCount = 0;
    g.TrickCardCount = 0;
    g.DealtToSeat = 0;
}

void ResetRecords(GameData& g)
{
    g.HumanToPlay = false;
    g.HumanCardPicked = false;
    g.TableCount = 0;
    g.HandCardsPlayed = 0;
    g.PickedSlot = -1;
    for (PileRec& pile : g.Piles) {
        pile.PileCount = 0;
        for (CardRec& rec : pile.Pile) {
            rec.Present = false;
        }
    }
    for (CardRec& rec : g.Deck) {
        rec.Width = g.Layout.CardWidth;
        rec.Height = g.Layout.CardHeight;
    }
}

// Sets the home as well as the current position; a card that has been played or dealt is later put
// back at its home.
void PlaceAt(CardRec& rec, int16 x, int16 y)
{
    rec.X = x;
    rec.Y = y;
    rec.HomeX = x;
    rec.HomeY = y;
}

// The computer players' slots get their real place from the card dealt into
// them; these homes only matter once the card has been played.
void ResetHandSlots(GameData& g)
{
    for (int i = 0; i < HandSlotsUsed; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        CardRec& human = g.Seat[0].Hand[slot];
        human.Present = false;
        PlaceAt(human, static_cast<int16>(g.HumanRowX + i * g.Layout.HandStep[0]), g.Layout.HandY[0]);
        human.Width = g.Layout.CardWidth;
        human.Height = g.Layout.CardHeight;
        human.Card = 1;

        CardRec& left = g.Seat[3].Hand[slot];
        CardRec& top = g.Seat[2].Hand[slot];
        CardRec& right = g.Seat[1].Hand[slot];
        PlaceAt(left, 10, static_cast<int16>(260 + 8 * i));
        PlaceAt(top, static_cast<int16>(200 + 8 * i), 15);
        PlaceAt(right, 400, static_cast<int16>(260 + 8 * i));
        for (CardRec* rec : {&left, &top, &right}) {
            rec->Present = false;
            rec->FaceUp = false;
            rec->Card = 1;
        }
    }
}

void ResetTableRecords(GameData& g)
{
    for (std::size_t i = 0; i <= 20; ++i) {
        g.Table[i].Present = false;
        g.Table[i].FaceUp = true;
    }
}

void PlaceDeck(GameData& g)
{
    const auto s = static_cast<std::size_t>(SeatFromTurn(g, 1));
    g.DeckX = g.Layout.DeckSpotX[s];
    g.DeckY = g.Layout.DeckSpotY[s];
    for (std::size_t i = 0; i < 12; ++i) {
        g.Deck[i].Present = true;
        g.Deck[i].FaceUp = false;
    }
    LayOutDeckPile(g);
}

} // namespace

void NewHand(GameData& g)
{
    g.HandNo = static_cast<int16>(g.HandNo + 1);
    // After the last hand the number wraps to 1. The wrap leaves the totals alone;
    // StartMatchIfPending clears those when NewMatchPending is set.
    if (g.HandNo == g.Cards.HandsPerMatch + 1) {
        g.HandNo = 1;
    }
    // Centre the human's row for the cards of this hand.
    g.HumanRowX = RoundHalfEven16((10 - CardsThisHand(g)) * g.Layout.HandStep[0] / 2.0 + g.Layout.MarginX + 170);
    StartMatchIfPending(g);
    ResetCounters(g);
    FreeTableSpots(g);
    ResetRecords(g);
    ResetHandSlots(g);
    ResetTableRecords(g);
    ShuffleDeck(g);
    g.DeckTop = 0;
    g.StartSeat = ChooseStartSeat(g);
    g.TurnSeat = g.StartSeat;
    g.DealPos = 0;
    BuildPlayOrder(g);
    g.GameState = StateId::DealingCards;
    PlaceDeck(g);
    g.Svc.Sound->PlaySound(SoundId::Shuffle);
    g.DealtCount = 0;
    g.PickLocked = false;
}

void StartNewMatch(GameData& g)
{
    // The dealing step sends out a card only when none is moving, so a journey left over from the
    // old hand would upset the new deal.
    auto stop = [](auto& records) {
        for (CardRec& rec : records)
            rec.Moving = false;
    };
    stop(g.Deck);
    stop(g.Table);
    for (SeatRec& seat : g.Seat)
        stop(seat.Hand);
    for (PileRec& pile : g.Piles)
        stop(pile.Pile);
    g.NewMatchPending = true;
    g.ResultText = "";
    // NewHand adds one, which makes this hand 1.
    g.HandNo = 0;
    g.HighlightSlot = -1;
    NewHand(g);
}

void ShuffleDeck(GameData& g)
{
    for (std::size_t i = 0; i <= 60; ++i) {
        g.ShuffleDrawn[i] = -1;
    }
    // The drawn flags give the same answer as scanning ShuffleDrawn, faster.
    std::array<bool, DeckCards> drawn{};
    // n counts accepted cards, so a repeated id costs another draw and fills no place: draws 7, 7,
    // 12 give Deck[0] = 7 and Deck[1] = 12. DeckSize must not exceed DeckCards, the size of the
    // flag array.
    int n = 0;
    while (n < g.Cards.DeckSize) {
        const auto r = static_cast<int16>(DrawBelow(g, g.Cards.DeckSize));
        if (drawn[static_cast<std::size_t>(r)]) {
            continue;
        }
        drawn[static_cast<std::size_t>(r)] = true;
        g.Deck[static_cast<std::size_t>(n)].Card = r;
        g.ShuffleDrawn[static_cast<std::size_t>(n)] = r;
        ++n;
    }
}

int16 ChooseStartSeat(GameData& g)
{
    // The first call just returns its seat, and NewHand stores it in StartSeat; later calls step
    // down from that stored value. With four players a first seat of 1 is followed by 0, 3, 2.
    // StartNewMatch leaves the flag set, so a new match carries on the rotation.
    if (!g.StartSeatChosen) {
        g.StartSeatChosen = true;
        return static_cast<int16>(DrawBelow(g, g.PlayerCount));
    }
    g.StartSeat = static_cast<int16>(g.StartSeat - 1);
    if (g.StartSeat == -1) {
        g.StartSeat = static_cast<int16>(g.PlayerCount - 1);
    }
    return g.StartSeat;
}

void BuildPlayOrder(GameData& g)
{
    // With four players and TurnSeat 2 this gives 2, 3, 0, 1. DealStep starts at position 0 and
    // walks the list backwards, so the cards go to seats 2, 1, 0, 3.
    std::size_t k = 0;
    for (int16 s = g.TurnSeat; s < g.PlayerCount; ++s) {
        g.PlayOrder[k++] = s;
    }
    for (int16 s = 0; s < g.TurnSeat; ++s) {
        g.PlayOrder[k++] = s;
    }
}

void LayOutDeckPile(GameData& g)
{
    // Near the end of the deck fewer than eight remain: with 60 cards, DeckTop 52 still shows 52
    // to 59, while 53 shows seven. At DeckTop 60 the loop does not run.
    const int last = g.DeckTop > g.Cards.DeckSize - 8 ? g.Cards.DeckSize - 1 : g.DeckTop + 7;
    for (int i = last; i >= g.DeckTop; --i) {
        const auto x = static_cast<int16>(g.DeckX + g.Layout.DeckShift - (i - g.DeckTop) * g.Layout.DeckDepthStep);
        CardRec& rec = g.Deck[static_cast<std::size_t>(i)];
        PlaceAt(rec, x, g.DeckY);
        rec.Present = true;
        rec.FaceUp = false;
    }
}

} // namespace corvane
