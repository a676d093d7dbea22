/*
 * Carries out what happens when a travelling card lands. CardArrived picks the action by
 * GameState: a played card goes onto the table, a gathered trick is sent on, a trick at its pile
 * is taken, and a dealt card enters a hand. The actions set the state from which the state machine
 * starts the next journey. During play TurnSeat names the seat that played until TrickEndCheck
 * hands it to the winner, so the order of calls matters.
 */
#include "game/TrickPlay.h"

#include "game/Rules.h"
#include "game/CardModel.h"
#include "game/CardMotion.h"
#include "game/GameTimings.h"
#include "game/HandReorder.h"
#include "game/HandResult.h"
#include "game/HandSetUp.h"
#include "game/StateMachine.h"

namespace corvane {

namespace {

void PutCardOnTable(GameData& g, const CardRec& rec)
{
    CardRec& spot = g.Table[static_cast<std::size_t>(g.TableCount)];
    spot.Card = rec.Card;
    spot.X = rec.X;
    spot.Y = rec.Y;
    spot.TableSlot = rec.TableSlot;
    spot.Present = true;
    spot.FaceUp = true;
    g.TableSpotUsed[static_cast<std::size_t>(rec.TableSlot)] = true;
    g.TableCount = static_cast<int16>(g.TableCount + 1);
    g.TableIds[static_cast<std::size_t>(g.TableIdCount)] = rec.Card;
    g.TableIdCount = static_cast<int16>(g.TableIdCount + 1);
}

// The seat whose turn it is played the card; every seat saw it land.
void RecordPlay(GameData& g, const CardRec& rec)
{
    if (g.PlayCount < MaxHandPlays) {
        g.Plays[static_cast<std::size_t>(g.PlayCount)] = {g.TurnSeat, rec.Card};
        g.PlayCount = static_cast<int16>(g.PlayCount + 1);
    }
}

// Packs the ids of the cards still held to the front in slot order; entries from HandCount on may
// be stale.
void RecountHand(GameData& g, int16 seat)
{
    SeatRec& own = g.Seat[static_cast<std::size_t>(seat)];
    int16 count = 0;
    for (int i = 0; i < HandSlotsUsed; ++i) {
        const CardRec& rec = own.Hand[static_cast<std::size_t>(i)];
        if (rec.Present) {
            own.HandIds[static_cast<std::size_t>(count)] = rec.Card;
            ++count;
        }
    }
    own.HandCount = count;
}

void ReleaseHandSlot(GameData& g, CardRec& rec)
{
    rec.Present = false;
    rec.X = rec.HomeX;
    rec.Y = rec.HomeY;
    rec.FaceUp = g.TurnSeat == 0;
    RecountHand(g, g.TurnSeat);
}

void StopTableCards(GameData& g)
{
    for (int i = 0; i < g.TableCount; ++i) {
        g.Table[static_cast<std::size_t>(i)].Moving = false;
    }
}

void TakeTrick(GameData& g)
{
    PileRec& pile = g.Piles[static_cast<std::size_t>(PileOfSeat(g, g.TrickWinner))];
    for (int i = 0; i < g.TableCount; ++i) {
        const CardRec& card = g.Table[static_cast<std::size_t>(i)];
        CardRec& rec = pile.Pile[static_cast<std::size_t>(pile.PileCount)];
        rec.Card = card.Card;
        rec.X = card.X;
        rec.Y = card.Y;
        rec.FaceUp = card.FaceUp;
        rec.Present = true;
        pile.PileCount = static_cast<int16>(pile.PileCount + 1);
    }
    for (int i = 0; i < g.TableIdCount; ++i) {
        pile.TakenIds[static_cast<std::size_t>(pile.TakenCount)] = g.TableIds[static_cast<std::size_t>(i)];
        pile.TakenCount = static_cast<int16>(pile.TakenCount + 1);
    }
}

void ClearTrickFromTable(GameData& g)
{
    g.TableSpotUsed.fill(false);
    for (int i = 0; i < g.TableCount; ++i) {
        CardRec& rec = g.Table[static_cast<std::size_t>(i)];
        rec.Present = false;
        rec.InTrick = false;
    }
    g.TableCount = 0;
    g.TableIdCount = 0;
}

void StoreDealtCard(GameData& g, const CardRec& rec)
{
    const int16 seat = g.PlayOrder[static_cast<std::size_t>(g.DealIndex)];
    SeatRec& own = g.Seat[static_cast<std::size_t>(seat)];
    // No slot is emptied during the deal, so HandCount is also the next free slot.
    const auto slot = static_cast<std::size_t>(own.HandCount);
    CardRec& held = own.Hand[slot];
    held.Card = rec.Card;
    held.X = rec.X;
    held.Y = rec.Y;
    held.Present = true;
    held.FaceUp = seat == 0;
    own.HandIds[slot] = rec.Card;
    own.HandCount = static_cast<int16>(own.HandCount + 1);
}

void ParkDeckCard(CardRec& rec)
{
    rec.Present = false;
    rec.X = rec.HomeX;
    rec.Y = rec.HomeY;
}

void NextSeatUp(GameData& g)
{
    g.TurnSeat = static_cast<int16>(g.TurnSeat + 1);
    if (g.TurnSeat == g.PlayerCount) {
        g.TurnSeat = 0;
    }
}

int16 CardsOfHandForAll(const GameData& g) { return static_cast<int16>(CardsThisHand(g) * g.PlayerCount); }

void LandedOnTable(GameData& g, CardRec& rec)
{
    g.HandCardsPlayed = static_cast<int16>(g.HandCardsPlayed + 1);
    g.TrickCardCount = static_cast<int16>(g.TrickCardCount + 1);
    // The table copy needs the landing position, so it comes before ReleaseHandSlot, which moves
    // the card home. Recording and releasing take TurnSeat as the seat that played, so both come
    // before TrickEndCheck, which may change it.
    PutCardOnTable(g, rec);
    RecordPlay(g, rec);
    ReleaseHandSlot(g, rec);
    TrickEndCheck(g);
    if (g.HumanCardPicked) {
        g.HumanToPlay = false;
    }
    // A completed trick has just left this state; the end of the hand is then checked when the
    // trick reaches its pile.
    if (g.GameState == StateId::NormalPlay) {
        HandEndCheck(g);
    }
    if (!g.PauseDone) {
        StartWait(g, WaitAfterPlayMs);
    }
}

void TrickGathered(GameData& g)
{
    StopTableCards(g);
    g.GameState = StateId::GettingCards;
}

void TrickReachedPile(GameData& g)
{
    StopTableCards(g);
    TakeTrick(g);
    ClearTrickFromTable(g);
    // Set before HandEndCheck, which replaces it with EndOfMatch when the hand is over.
    g.GameState = StateId::NormalPlay;
    HandEndCheck(g);
    // PlayStep steps one seat down before a card is played, so one step up makes the trick winner
    // lead next.
    NextSeatUp(g);
}

void DealtCardArrived(GameData& g, CardRec& rec)
{
    StoreDealtCard(g, rec);
    ParkDeckCard(rec);
    // DealtCount rises when a card sets off. With ten cards each and four players, the landing of
    // card 40 ends the deal.
    if (g.DealtCount == CardsOfHandForAll(g)) {
        g.GameState = StateId::NormalPlay;
        // The same offset as after a trick: PlayStep's step down then begins with the start seat.
        NextSeatUp(g);
    }
    LayOutDeckPile(g);
}

void HandGathered(GameData& g)
{
    StopHandCards(g);
    SortHumanHand(g);
    g.GameState = StateId::SpreadAheadFirstCard;
}

void HandSpread(GameData& g)
{
    StopHandCards(g);
    g.GameState = g.SortReturnState;
}

} // namespace

int16 PileOfSeat(const GameData& g, int16 seat)
{
    if (g.Partnerships) {
        // Seats 0 and 2 share pile 0, seats 1 and 3 pile 1.
        return static_cast<int16>(seat % 2);
    }
    return seat;
}

// Counts from the seat that played last, so TurnSeat must still be that seat when this is called.
// With four players the led card, k = 0, has offset 3 and the last card offset 0.
int16 SeatOfTableCard(const GameData& g, int k) { return SeatFromTurn(g, g.PlayerCount - 1 - k); }

void CardArrived(GameData& g, CardRec& rec)
{
    if (!rec.Moving || !HasLanded(g, rec)) {
        return;
    }
    rec.Moving = false;
    switch (g.GameState) {
    case StateId::NormalPlay: LandedOnTable(g, rec); break;
    case StateId::GettingCardsGathering: TrickGathered(g); break;
    case StateId::GettingCards: TrickReachedPile(g); break;
    case StateId::DealingCards: DealtCardArrived(g, rec); break;
    case StateId::GatherAroundFirstCard: HandGathered(g); break;
    case StateId::SpreadAheadFirstCard: HandSpread(g); break;
    case StateId::None:
    case StateId::EndOfMatch:
    case StateId::ManaCard:
    case StateId::Paused: break;
    }
}

void TrickEndCheck(GameData& g)
{
    if (g.TrickCardCount < g.PlayerCount || g.TrickCardCount % g.PlayerCount != 0) {
        return;
    }
    const TrickLead lead = CompareTrick(TrickOf(g), g.PlayerCount);
    g.WinnerIndex = lead.Index;
    g.TrickWinner = SeatOfTableCard(g, lead.Index);
    g.TrickCardCount = 0;
    g.TurnSeat = g.TrickWinner;
    for (int i = 0; i < g.TableCount; ++i) {
        g.Table[static_cast<std::size_t>(i)].InTrick = true;
    }
    g.GameState = StateId::GettingCardsGathering;
}

void HandEndCheck(GameData& g)
{
    // HandCardsPlayed runs on over the tricks: four players with ten cards each finish at 40.
    // EndOfMatch is set after every such hand, not just the last one of a match.
    if (g.HandCardsPlayed != CardsOfHandForAll(g)) {
        return;
    }
    g.GameState = StateId::EndOfMatch;
    if (g.Partnerships) {
        HandResultPartners(g);
    } else {
        HandResultSingle(g);
    }
}

// Sorts by entering the cards in a table of family by rank and reading it back, families ascending
// and ranks descending. Two cards with the same family and rank would share a cell and one would
// be lost.
void SortHumanHand(GameData& g)
{
    const int n = CardsThisHand(g);
    // The card held of each family and rank index, -1 where none.
    std::array<std::array<int16, RanksPerFamily>, 4> held{};
    for (auto& family : held) {
        family.fill(-1);
    }
    for (int i = 0; i < n; ++i) {
        const CardRec& rec = g.Seat[0].Hand[static_cast<std::size_t>(i)];
        if (rec.Present) {
            held[static_cast<std::size_t>(CardFamilyOf(g.Cards, rec.Card))]
                [static_cast<std::size_t>(CardRankIndexOf(g.Cards, rec.Card))] = rec.Card;
        }
    }
    int slot = 0;
    for (const auto& family : held) {
        for (int v = RanksPerFamily - 1; v >= 0; --v) {
            const int16 card = family[static_cast<std::size_t>(v)];
            if (card < 0) {
                continue;
            }
            // Gaps left by played cards stay where they are: with slots 0, 2 and 3 present, the
            // sorted cards go to 0, 2 and 3. The search finds a slot because the table holds no
            // more cards than there are present slots.
            while (!g.Seat[0].Hand[static_cast<std::size_t>(slot)].Present) {
                ++slot;
            }
            g.Seat[0].Hand[static_cast<std::size_t>(slot)].Card = card;
            ++slot;
        }
    }
}

} // namespace corvane
