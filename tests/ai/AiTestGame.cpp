/*
 * Builds game positions for tests from short card texts such as "C9 H4". Each text becomes card
 * ids, which the setters write straight into the table, hand, pile and deck slots of a GameData,
 * and SetUp combines them for a whole Position.
 */
#include "AiTestGame.h"

#include "game/CardModel.h"

#include <gtest/gtest.h>

#include <charconv>

namespace corvane::test {

namespace {

int BlockOf(char letter)
{
    switch (letter) {
    case 'C': return 0;
    case 'D': return 1;
    case 'H': return 2;
    case 'S': return 3;
    default: return -1;
    }
}

} // namespace

// Each letter owns a block of 15 ids for the ranks 2 to 16: C2 is 0, C16 is 14, D2 is 15 and H9 is
// 30 + 7 = 37.
int16 CardId(std::string_view text)
{
    const int block = text.empty() ? -1 : BlockOf(text[0]);
    int rank = 0;
    if (block >= 0) {
        const auto [end, err] = std::from_chars(text.data() + 1, text.data() + text.size(), rank);
        // Parsing stops at the first non-digit, so "C9x" is caught by the end check; rank 0 then
        // fails the range test below.
        if (err != std::errc{} || end != text.data() + text.size()) {
            rank = 0;
        }
    }
    if (block < 0 || rank < 2 || rank > 16) {
        ADD_FAILURE() << "bad card text \"" << text << "\"";
        // 0 is also the id of C2, so the test runs on with a valid index but is marked as failed.
        return 0;
    }
    return static_cast<int16>(15 * block + rank - 2);
}

std::vector<int16> Cards(std::string_view list)
{
    std::vector<int16> ids;
    while (!list.empty()) {
        const auto start = list.find_first_not_of(' ');
        if (start == std::string_view::npos) {
            break;
        }
        list.remove_prefix(start);
        // The last card has no space after it; the minimum turns npos into the remaining length.
        const auto stop = std::min(list.find(' '), list.size());
        ids.push_back(CardId(list.substr(0, stop)));
        list.remove_prefix(stop);
    }
    return ids;
}

std::unique_ptr<GameData> NewGame()
{
    auto g = std::make_unique<GameData>();
    BuildCardTable(*g);
    g->HandNo = 1;
    return g;
}

void SetTable(GameData& g, std::string_view cards)
{
    const auto ids = Cards(cards);
    // Slots past the new count keep whatever they held.
    g.TableCount = static_cast<int16>(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        g.Table[i].Card = ids[i];
        g.Table[i].Present = true;
        g.Table[i].FaceUp = true;
    }
}

void SetHandIds(GameData& g, int16 seat, std::string_view cards)
{
    const auto ids = Cards(cards);
    const auto s = static_cast<std::size_t>(seat);
    g.HandCount[s] = static_cast<int16>(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        g.HandIds[s][i] = ids[i];
    }
}

void SetHumanHand(GameData& g, std::string_view cards)
{
    const auto ids = Cards(cards);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        CardRec& rec = g.Hand[0][i];
        rec.Card = ids[i];
        rec.Present = true;
        rec.FaceUp = true;
        // Cards lie 33 apart: 155, 188, 221.
        rec.X = static_cast<float>(155 + 33 * i);
        rec.Y = 420;
        rec.Width = 102;
        rec.Height = 153;
    }
    SetHandIds(g, 0, cards);
}

void SetUp(GameData& g, const Position& p, int16 seat)
{
    g.PlayerCount = p.Players;
    SetTable(g, p.Table);
    if (seat == 0) {
        SetHumanHand(g, p.Hand);
    } else {
        SetHandIds(g, seat, p.Hand);
    }
    const auto taken = Cards(p.Piles);
    for (std::size_t i = 0; i < taken.size(); ++i) {
        // Taken cards go round the four piles, the fifth back to pile 0, and are added to what the
        // piles already count.
        const std::size_t pile = i % 4;
        g.Pile[pile][static_cast<std::size_t>(g.PileCount[pile]++)].Card = taken[i];
    }
    // The first deck position after four full hands, whatever the number of players: 8 cards a
    // hand give 32. HandNo must therefore be set before SetUp.
    const int position = 4 * g.CardsPerHand[static_cast<std::size_t>(g.HandNo)];
    g.Deck[static_cast<std::size_t>(position)].Card = CardId(p.Undealt);
}

} // namespace corvane::test
