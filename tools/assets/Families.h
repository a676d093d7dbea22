#pragma once
// The four families, their letters and the colours of the four-colour deck.
#include <QColor>

#include <array>

namespace corvane::assets {

enum class Family { C, H, D, S };

struct FamilyLook {
    Family family;
    char letter;
    QRgb ink;   // symbols and numerals on the white face
    QRgb light; // the same hue, lighter, for highlights
};

// Clubs green, hearts red, diamonds blue, spades black.
inline constexpr std::array<FamilyLook, 4> FamilyLooks{{
    {Family::C, 'C', qRgb(20, 130, 60), qRgb(90, 190, 115)},
    {Family::H, 'H', qRgb(205, 28, 38), qRgb(245, 105, 105)},
    {Family::D, 'D', qRgb(28, 88, 205), qRgb(105, 160, 245)},
    {Family::S, 'S', qRgb(28, 28, 38), qRgb(110, 110, 125)},
}};

constexpr const FamilyLook& lookOf(Family f) { return FamilyLooks[static_cast<std::size_t>(f)]; }

// Card files come in blocks C, D, H, S (not in family-number order).
inline constexpr std::array<Family, 4> FileBlocks{Family::C, Family::D, Family::H, Family::S};

// The trump cycle: each family beats the one it points to.
inline constexpr std::array<Family, 4> TrumpCycle{Family::C, Family::S, Family::D, Family::H};

inline constexpr int LowestRank = 2;
inline constexpr int HighestRank = 16;

} // namespace corvane::assets
