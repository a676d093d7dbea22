/*
 * Checks whether the faces and the score page a frame draws have pixels yet, and foretells which
 * cards open a deal. The check goes through the hands, the trick and the visible part of the deck
 * and stops at the first gap. The forecast runs NewHand on a copy of the game with a copied random
 * source, then reads one card per player off the deck.
 */
#include "app/FirstPictures.h"

#include "game/HandSetUp.h"

#include <algorithm>
#include <memory>

namespace corvane {
namespace {

bool Missing(const Graphics& gfx, const CardRec& card)
{
    if (card.Card < 0 || static_cast<std::size_t>(card.Card) >= gfx.SurfCard.size())
        return false; // drawn as nothing
    return gfx.SurfCard[static_cast<std::size_t>(card.Card)].Pixels.empty();
}

class NoSound final : public SoundBoard {
public:
    void PlaySound(SoundId) override {}
};

bool AnyMissingFace(std::span<const CardRec> cards, const Graphics& gfx, bool allFaceUp = false)
{
    return std::any_of(cards.begin(), cards.end(), [&](const CardRec& c) {
        return c.Present && (c.FaceUp || allFaceUp) && Missing(gfx, c);
    });
}

} // namespace

bool ShowsMissingPicture(const GameData& g, const Graphics& gfx)
{
    if (g.GameState == StateId::EndOfMatch && gfx.SurfScorePage.Pixels.empty())
        return true;
    // The human's own cards are drawn face up whatever they say.
    if (AnyMissingFace(std::span<const CardRec>(g.Seat[0].Hand.data(), HandSlotsUsed), gfx, true))
        return true;
    for (std::size_t seat = 1; seat < g.Seat.size(); ++seat)
        if (AnyMissingFace(std::span<const CardRec>(g.Seat[seat].Hand.data(), HandSlotsUsed), gfx))
            return true;
    const auto tableCount = static_cast<std::size_t>(std::clamp<int>(g.TableCount, 0, static_cast<int>(g.Table.size())));
    if (AnyMissingFace(std::span<const CardRec>(g.Table.data(), tableCount), gfx))
        return true;
    // The deck shows its top eight cards and the one being dealt; records
    // further down keep what they were last hand. The piles show backs.
    const int deckSize = std::min<int>(g.Cards.DeckSize, static_cast<int>(g.Deck.size()));
    // With DeckTop 5 and 52 cards the span is records 4 to 12; with DeckTop 0 it is 0 to 7. The
    // lower bound on the end keeps the length from going negative when DeckTop is past the deck.
    const int from = std::clamp<int>(g.DeckTop - 1, 0, deckSize);
    const int to = std::clamp<int>(g.DeckTop + 8, from, deckSize);
    return AnyMissingFace(std::span<const CardRec>(g.Deck.data() + from, static_cast<std::size_t>(to - from)), gfx);
}

OpeningCards FirstRoundOfTheDeal(const GameData& g)
{
    OpeningCards out;
    out.Count = static_cast<std::size_t>(std::clamp<int>(g.PlayerCount, 0, static_cast<int>(out.Cards.size())));
    // With three players Cards[3] stays 0 and lies outside View().
    for (std::size_t i = 0; i < out.Count; ++i)
        out.Cards[i] = g.Deck[i].Card;
    return out;
}

OpeningCards FirstRoundOfNextHand(const GameData& g, const SeededRandom& random)
{
    SeededRandom nextRandom = random;
    NoSound silence;
    auto next = std::make_unique<GameData>(g); // large
    // The copied game still points at the live services; without these swaps NewHand would use the
    // real random source and sound board.
    next->Svc.Random = &nextRandom;
    next->Svc.Sound = &silence;
    NewHand(*next);
    return FirstRoundOfTheDeal(*next);
}

} // namespace corvane
