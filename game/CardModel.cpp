/*
 * Builds the card tables that the rules read and holds the small draws and conversions beside
 * them. BuildCardTable forms each file name from the card id, then parses rank and family back out
 * of that name, so the name's format and the two parsers must change together. The tables are
 * filled by value and returned, with no state kept here.
 */
#include "game/CardModel.h"

#include "game/RandomDraw.h"

#include <string>

namespace corvane {

namespace {

// Rank of a card file name: a two-digit rank when the name starts with one,
// else the first digit.
int16 RankFromFileName(std::string_view name)
{
    // Two-digit ranks are tried first, because the first digit of "16S.BMP" alone would give rank
    // 1.
    constexpr std::array<std::string_view, 7> twoDigits = {"16", "15", "14", "13", "12", "11", "10"};
    for (std::string_view prefix : twoDigits) {
        if (name.substr(0, 2) == prefix) {
            return static_cast<int16>((prefix[0] - '0') * 10 + (prefix[1] - '0'));
        }
    }
    return static_cast<int16>(name[0] - '0');
}

bool FamilyFromLetter(char letter, int32& family)
{
    switch (letter) {
    case 'D': family = FamilyD; return true;
    case 'S': family = FamilyS; return true;
    case 'C': family = FamilyC; return true;
    case 'H': family = FamilyH; return true;
    default: return false;
    }
}

// The second character names the family of 2..9, the third that of 10..16;
// a match on the third overrides the second.
int32 FamilyFromFileName(std::string_view name)
{
    // The name needs at least three characters. In "2C.BMP" the third is a dot and leaves C
    // standing; in "16S.BMP" the 6 matches nothing and S decides.
    int32 family = FamilyC;
    FamilyFromLetter(name[1], family);
    FamilyFromLetter(name[2], family);
    return family;
}

} // namespace

std::string CardFileName(int16 id)
{
    // Id 59 gives rank 59 % 15 + 2 = 16 and block 59 / 15 = 3, so "16S.BMP".
    return std::to_string(RankOfCardId(id)) + LetterOfBlock[static_cast<std::size_t>(id / RanksPerFamily)] + ".BMP";
}

CardTables BuildCardTable()
{
    CardTables t;
    for (std::size_t id = 0; id < static_cast<std::size_t>(DeckCards); ++id) {
        t.CardFile[id] = CardFileName(static_cast<int16>(id));
        t.CardRank[id] = RankFromFileName(t.CardFile[id]);
        t.CardFamily[id] = FamilyFromFileName(t.CardFile[id]);
    }
    for (int16 r = LowestRank; r <= HighestRank; ++r) {
        t.RankIndex[static_cast<std::size_t>(r)] = static_cast<int16>(r - LowestRank);
    }
    t.TrumpedBy = {FamilyH, FamilyD, FamilyS, FamilyC, 0};
    // Hand 1 has 10 cards and hand 10 has 1; entry 0 stays zero.
    for (int16 n = 1; n <= 10; ++n) {
        t.CardsPerHand[static_cast<std::size_t>(n)] = static_cast<int16>(11 - n);
    }
    t.HandsPerMatch = 10;
    t.DeckSize = DeckCards;
    return t;
}

void ChooseNames(GameData& g)
{
    const int32 a = DrawBelow(g, 10);
    const int32 b = DrawBelow(g, 20) + 10;
    int32 c = 0;
    // Only b and c can clash, since a comes from the separate range 0..9.
    do {
        c = DrawBelow(g, 20) + 10;
    } while (c == b);
    g.Seat[3].PlayerName = NameTable[static_cast<std::size_t>(b)];
    g.Seat[2].PlayerName = NameTable[static_cast<std::size_t>(a)];
    g.Seat[1].PlayerName = NameTable[static_cast<std::size_t>(c)];
}

int16 SeatFromTurn(const GameData& g, int k)
{
    const int sum = g.TurnSeat + k;
    return static_cast<int16>(sum < g.PlayerCount ? sum : sum - g.PlayerCount);
}

} // namespace corvane
