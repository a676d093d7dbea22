#pragma once
// Which pictures a frame of the game needs that may not be made yet: the
// first frames of a deal show the cloth, the card back, the clock and the
// mark beside it and the pointer, the faces of the deal's first round (the
// human's first card shows as it leaves the deck) and nothing else; the
// other faces and the score sheet's pictures are made while the deal runs.

#include "game/GameData.h"
#include "game/SeededRandom.h"
#include "render/Graphics.h"

#include <array>
#include <span>

namespace corvane {

// Whether the picture of g shows a card face that gfx does not hold, or the
// score sheet while gfx has no page. It may say so of a frame that would
// draw nothing more; never the other way.
bool ShowsMissingPicture(const GameData& g, const Graphics& gfx);

// The cards of the deal's first round, one for each seat: the first of the
// deck as a new hand leaves it.
struct OpeningCards {
    std::array<int16, 4> Cards{};
    std::size_t Count = 0;
    std::span<const int16> View() const { return {Cards.data(), Count}; }
};
OpeningCards FirstRoundOfTheDeal(const GameData& g);

// The first round of the hand NewHand deals next from g with random, worked
// out on copies of both, so that the start can make those faces while the
// display opens.
OpeningCards FirstRoundOfNextHand(const GameData& g, const SeededRandom& random);

} // namespace corvane
