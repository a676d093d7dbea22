#pragma once
// The card tables, the computer players' names, the table layout and the
// small conversions every game part shares.

#include "game/GameData.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// ---- Rounding ---------------------------------------------------------------

// Every float-to-integer conversion of the game rounds to nearest with halves
// to even (191.5 -> 192, 290.5 -> 290), the default rounding mode.
inline int32 RoundHalfEven(double v) { return static_cast<int32>(std::nearbyint(v)); }
inline int16 RoundHalfEven16(double v) { return static_cast<int16>(std::nearbyint(v)); }

// The 800x600 table is the 1024x768 design scaled by this factor.
inline constexpr double LayoutScale = 0.78125;
inline int16 Scaled(double designValue) { return RoundHalfEven16(designValue * LayoutScale); }

// ---- Card identity ----------------------------------------------------------

inline constexpr int16 RanksPerFamily = 15;
inline constexpr int16 LowestRank = 2;
inline constexpr int16 HighestRank = 16;

// Id blocks are C, D, H, S; this is the family number of each block.
inline constexpr std::array<int32, 4> FamilyOfBlock = {FamilyC, FamilyD, FamilyH, FamilyS};
// And the letter that names the block in the card file names.
inline constexpr std::array<char, 4> LetterOfBlock = {'C', 'D', 'H', 'S'};

constexpr int32 FamilyOfCardId(int16 id) { return FamilyOfBlock[static_cast<std::size_t>(id / RanksPerFamily)]; }
constexpr int16 RankOfCardId(int16 id) { return static_cast<int16>(id % RanksPerFamily + LowestRank); }

// The id of a card given by family number and rank 2..16.
constexpr int16 CardIdOf(int32 family, int16 rank)
{
    int16 block = 0;
    while (FamilyOfBlock[static_cast<std::size_t>(block)] != family) {
        ++block;
    }
    return static_cast<int16>(block * RanksPerFamily + rank - LowestRank);
}

// Letter of a family number: C, H, D or S.
constexpr char FamilyLetter(int32 family)
{
    constexpr std::array<char, 4> letters = {'C', 'H', 'D', 'S'};
    return letters[static_cast<std::size_t>(family)];
}

// Family and rank index of a card read through the card tables.
inline int32 CardFamilyOf(const CardTables& t, int16 card) { return t.CardFamily[static_cast<std::size_t>(card)]; }
inline int16 CardRankIndexOf(const CardTables& t, int16 card)
{
    return t.RankIndex[static_cast<std::size_t>(t.CardRank[static_cast<std::size_t>(card)])];
}

// The picture file of a card id 0..59: its rank and its block's letter, as
// "2C.BMP" or "16S.BMP".
std::string CardFileName(int16 id);

// Cards each player receives in the current hand.
inline int16 CardsThisHand(const GameData& g) { return g.Cards.CardsPerHand[static_cast<std::size_t>(g.HandNo)]; }

// CardFile, then CardRank and CardFamily read back from the file names,
// RankIndex, TrumpedBy, CardsPerHand and HandsPerMatch.
CardTables BuildCardTable();

// ---- Names ------------------------------------------------------------------

// Four characters each, trailing blanks included. 0..9 go to seat 2,
// 10..29 to seats 1 and 3; entry 30 stays empty.
inline constexpr std::array<std::string_view, 31> NameTable = {
    "Mia ", "Mary", "Lena", "Elsa", "Anne", "Eve ", "Liz ", "Kate", "Stef", "Jill",
    "Pete", "Ian ", "Mike", "Tim ", "Bob ", "Sean", "Jim ", "Greg", "Jack", "John",
    "Nick", "Dan ", "Rick", "Ted ", "Tom ", "Bill", "Ed  ", "Cary", "Jess", "Gas ",
    "",
};

// Draws a, b, then c until c differs from b; seats 3, 2, 1 get b, a, c.
void ChooseNames(GameData& g);

// ---- Seats and layout -------------------------------------------------------

// The seat k places above TurnSeat, wrapped (k + TurnSeat <= PlayerCount + 2).
int16 SeatFromTurn(const GameData& g, int k);

// Layout values for Resolution and PlayerCount; SlowAnimation doubles the
// frames. The table spots are those of the seats for the player count.
TableLayout ComputeLayout(const PlayOptions& options);

// Where the seat's row of cards starts this hand: the human's row is
// re-centred for every hand, the others stay where the layout put them.
inline int16 HandRowX(const GameData& g, int16 seat)
{
    return seat == 0 ? g.HumanRowX : g.Layout.HandX[static_cast<std::size_t>(seat)];
}

} // namespace corvane
