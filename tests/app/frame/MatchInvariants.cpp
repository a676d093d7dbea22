/*
 * Checks a game's bookkeeping against itself and names the first rule that is broken. The same
 * facts are held more than once (slots and id lists, piles and taken counts, rows and totals), and
 * each check compares such copies or holds a count to its range. A check only reads the game and
 * returns text, empty when its rule holds, so BrokenInvariant can run them in turn and stop at the
 * first complaint. The order matters: the later checks use the counts as array bounds, so the
 * counts are tested first.
 */
#include "MatchInvariants.h"

#include "game/CardModel.h"

#include <algorithm>
#include <array>

namespace corvane::test {

namespace {

bool InRange(int v, int low, int high) { return v >= low && v <= high; }

std::string CountsOutOfBounds(const GameData& g)
{
    // The table never holds more cards than there are players, and both table counts must move
    // together.
    if (!InRange(g.DeckTop, 0, 60) || !InRange(g.TableCount, 0, g.PlayerCount) ||
        g.TableIdCount != g.TableCount || !InRange(g.HandNo, 1, 10) || !InRange(g.SheetRows, 0, 10) ||
        !InRange(g.TurnSeat, 0, g.PlayerCount - 1)) {
        return "a count is out of its bounds";
    }
    for (std::size_t s = 0; s < 4; ++s) {
        const SeatRec& seat = g.Seat[s];
        const PileRec& pile = g.Piles[s];
        // A pile grows by whole tricks: with four players 8 taken cards pass and 6 fail, with
        // three players 6 pass.
        if (!InRange(seat.HandCount, 0, HandSlotsUsed) || !InRange(pile.PileCount, 0, 61) ||
            pile.TakenCount != pile.PileCount || pile.TakenCount % g.PlayerCount != 0) {
            return "hand, pile or taken count of seat " + std::to_string(s) + " is wrong";
        }
        // With three players seat 3 has neither hand nor pile. In partnerships seats 2 and 3 do
        // hold cards, but their piles stay empty, so only the pile is tested for them.
        if (s >= static_cast<std::size_t>(g.PlayerCount) || (g.Partnerships && s >= 2)) {
            if (pile.PileCount != 0 || (s >= static_cast<std::size_t>(g.PlayerCount) && seat.HandCount != 0)) {
                return "pile or hand " + std::to_string(s) + " should stay empty";
            }
        }
    }
    return {};
}

// Every card id lies in exactly one place: a hand, the table, a pile, or the
// deck (undealt, or the one being dealt).
std::string CardsNotPartitioned(const GameData& g)
{
    std::array<int, DeckCards> seen{};
    // An id outside the deck is not counted here; the card it replaced then shows up below as
    // being in 0 places.
    const auto count = [&](int16 id) {
        if (id >= 0 && id < DeckCards) {
            ++seen[static_cast<std::size_t>(id)];
        }
    };
    for (const SeatRec& seat : g.Seat) {
        for (int i = 0; i < HandSlotsUsed; ++i) {
            if (seat.Hand[static_cast<std::size_t>(i)].Present) {
                count(seat.Hand[static_cast<std::size_t>(i)].Card);
            }
        }
    }
    for (const PileRec& pile : g.Piles) {
        for (int i = 0; i < pile.PileCount; ++i) {
            count(pile.Pile[static_cast<std::size_t>(i)].Card);
        }
    }
    for (int i = 0; i < g.TableCount; ++i) {
        count(g.Table[static_cast<std::size_t>(i)].Card);
    }
    // DeckTop is the index of the next card to deal, so the undealt cards run from there to the
    // end.
    for (int i = g.DeckTop; i < g.Cards.DeckSize; ++i) {
        count(g.Deck[static_cast<std::size_t>(i)].Card);
    }
    // A card being dealt is already below DeckTop but not yet in a hand. With DeckTop 20 it is
    // Deck[19], counted here only while it moves.
    if (g.DeckTop > 0 && g.Deck[static_cast<std::size_t>(g.DeckTop - 1)].Moving) {
        count(g.Deck[static_cast<std::size_t>(g.DeckTop - 1)].Card);
    }
    // 0 places means a lost card, 2 or more a card that was copied without being removed.
    for (int16 id = 0; id < DeckCards; ++id) {
        if (seen[static_cast<std::size_t>(id)] != 1) {
            return "card " + std::to_string(id) + " is in " + std::to_string(seen[static_cast<std::size_t>(id)]) +
                   " places";
        }
    }
    return {};
}

std::string HandListsDisagree(const GameData& g)
{
    for (std::size_t s = 0; s < 4; ++s) {
        const SeatRec& seat = g.Seat[s];
        std::array<int16, 16> slots{};
        std::size_t present = 0;
        for (int i = 0; i < HandSlotsUsed; ++i) {
            if (seat.Hand[static_cast<std::size_t>(i)].Present) {
                slots[present++] = seat.Hand[static_cast<std::size_t>(i)].Card;
            }
        }
        // Sorted as a copy, since the game must stay as it is. Entries past HandCount are left out
        // of the comparison.
        std::array<int16, 16> ids = seat.HandIds;
        const auto held = static_cast<std::size_t>(seat.HandCount);
        // The human's sort changes the slots, not the list.
        std::sort(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(present));
        std::sort(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(held));
        if (present != held || !std::equal(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(held), ids.begin())) {
            return "HandCount and HandIds of seat " + std::to_string(s) + " disagree with the slots";
        }
    }
    return {};
}

std::string TableListsDisagree(const GameData& g)
{
    // The pause that leads into gathering counts as decided too, because the full trick still lies
    // on the table then.
    const bool decided = g.GameState == StateId::GettingCardsGathering || g.GameState == StateId::GettingCards ||
                         (g.GameState == StateId::Paused && g.ResumeState == StateId::GettingCardsGathering);
    if (decided && g.TableCount != g.PlayerCount) {
        return "a trick of " + std::to_string(g.TableCount) + " cards";
    }
    for (int i = 0; i < g.TableCount; ++i) {
        if (g.TableIds[static_cast<std::size_t>(i)] != g.Table[static_cast<std::size_t>(i)].Card ||
            !g.Table[static_cast<std::size_t>(i)].Present) {
            return "TableIds and Table disagree";
        }
    }
    return {};
}

std::string ScoresDisagree(const GameData& g)
{
    // Rows and totals are compared only while the score sheet is up; in other states nothing is
    // checked.
    if (g.GameState != StateId::EndOfMatch) {
        return {};
    }
    int rows = 0;
    for (int r = 0; r < g.SheetRows; ++r) {
        int row = 0;
        for (std::size_t c = 0; c < 4; ++c) {
            row += g.HandScore[c][static_cast<std::size_t>(r)];
        }
        // Hand 1 is worth 10 points, hand 2 is worth 9, and hand 10 is worth 1, whoever wins them.
        if (row != 11 - (r + 1)) {
            return "hand " + std::to_string(r + 1) + " scored " + std::to_string(row) + " points";
        }
        rows += row;
    }
    int totals = 0;
    for (int16 t : g.TotalScore) {
        totals += t;
    }
    if (totals != rows) {
        return "the totals do not add up the rows";
    }
    // A finished match has all ten rows: 10 + 9 + ... + 1 = 55.
    if (g.NewMatchPending && totals != 55) {
        return "a match of " + std::to_string(totals) + " points";
    }
    return {};
}

} // namespace

std::string BrokenInvariant(const GameData& g)
{
    for (auto check : {CountsOutOfBounds, CardsNotPartitioned, HandListsDisagree, TableListsDisagree, ScoresDisagree}) {
        std::string why = check(g);
        if (!why.empty()) {
            return why;
        }
    }
    return {};
}

} // namespace corvane::test
