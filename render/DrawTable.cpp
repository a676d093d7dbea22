/*
 * Paints one frame's table from back to front, so the order of calls in DrawTable decides what
 * covers what. The card helpers walk the game's piles, trick, hands and deck and hand each card to
 * DrawCard, which picks the face or the back. The game is only read, but the clock and mark fonts
 * are moved as they draw.
 */
#include "render/DrawTable.h"

#include "platform/Sprite.h"
#include "render/ScoreSheet.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

constexpr BlitRect WholeSurface{};
constexpr int DeckCardsShown = 8;
constexpr std::array<int, 3> OtherSeatsInOrder{2, 1, 3};

void DrawCard(const CardRec& card, bool faceUp, Graphics& gfx, DrawState& state)
{
    if (!card.Present)
        return;
    // Guards the index into SurfCard. A face-down card shows the shared back and so needs no valid
    // id.
    const bool known = card.Card >= 0 && card.Card < static_cast<int>(gfx.SurfCard.size());
    if (faceUp && !known)
        return;
    const Surface& picture = faceUp ? gfx.SurfCard[static_cast<std::size_t>(card.Card)] : gfx.SurfCardBack;
    BlitSprite(state, picture, WholeSurface, static_cast<std::int32_t>(std::nearbyint(card.X)),
               static_cast<std::int32_t>(std::nearbyint(card.Y)), true);
}

void DrawPiles(const GameData& game, Graphics& gfx, DrawState& state)
{
    for (const PileRec& pile : game.Piles) {
        const int count = std::min<int>(pile.PileCount, static_cast<int>(pile.Pile.size()));
        // Of 13 cards only indices 11 and 12 are drawn, while a pile of 11 is drawn whole.
        for (int i = FirstDrawnPileIndex(count); i < count; ++i)
            DrawCard(pile.Pile[static_cast<std::size_t>(i)], false, gfx, state);
    }
}

void DrawTrick(const GameData& game, Graphics& gfx, DrawState& state)
{
    const int count = std::min<int>(game.TableCount, static_cast<int>(game.Table.size()));
    for (int i = 0; i < count; ++i) {
        const CardRec& card = game.Table[static_cast<std::size_t>(i)];
        DrawCard(card, card.FaceUp, gfx, state);
    }
}

void DrawHands(const GameData& game, Graphics& gfx, DrawState& state)
{
    // Seat 0 is left out here and drawn last, over the other hands.
    for (const int seat : OtherSeatsInOrder) {
        for (int slot = 0; slot < HandSlotsUsed; ++slot) {
            const CardRec& card = game.Seat[static_cast<std::size_t>(seat)].Hand[static_cast<std::size_t>(slot)];
            DrawCard(card, card.FaceUp, gfx, state);
        }
    }
    // The human always sees the own cards.
    for (int slot = 0; slot < HandSlotsUsed; ++slot)
        DrawCard(game.Seat[0].Hand[static_cast<std::size_t>(slot)], true, gfx, state);
}

// The top eight cards, deepest first, ending with the card being dealt.
void DrawDeck(const GameData& game, Graphics& gfx, DrawState& state)
{
    const int p = game.DeckTop;
    const int q = p > 0 ? 1 : 0;
    const int last = static_cast<int>(game.Deck.size()) - 1;
    // Once dealing has begun, q moves the window back by one to include the card before DeckTop.
    // With DeckTop 5 and DeckSize 60, i runs from 11 down to 4; with DeckTop 0, from 7 down to 0.
    // Near the end fewer than eight remain.
    for (int i = std::min(p + DeckCardsShown - 1, static_cast<int>(game.Cards.DeckSize)) - q; i >= p - q; --i) {
        if (i < 0 || i > last)
            continue;
        const CardRec& card = game.Deck[static_cast<std::size_t>(i)];
        DrawCard(card, card.FaceUp, gfx, state);
    }
}

void DrawTexts(const GameData& game, Graphics& gfx, DrawState& state, const TableClock& clock)
{
    // Without a time source the clock is left out and the mark is still drawn.
    if (clock.Time != nullptr) {
        LineText text;
        FormatClock(clock.Time->Now(), clock.Format, text);
        gfx.FontDigit.XPos = static_cast<float>(ClockTextX(game, gfx.FontDigit.Advance(), text.View()));
        gfx.FontDigit.YPos = game.Layout.ClockY;
        gfx.FontDigit.DrawText(state, text.View(), true);
    }
    gfx.FontDeluxe.XPos = MarkX;
    gfx.FontDeluxe.YPos = game.Layout.ClockY;
    gfx.FontDeluxe.DrawText(state, MarkText, true);
}

} // namespace

int ClockTextX(const GameData& game, int advance, std::string_view text)
{
    // "09:05 PM" shows 8 characters, so at an advance of 10 it starts 30 pixels left of ClockX;
    // "09:05 " counts as 5 and starts at ClockX.
    const std::size_t end = text.find_last_not_of(' ');
    const int shown = end == std::string_view::npos ? 0 : static_cast<int>(end) + 1;
    return game.Layout.ClockX + (ClockDigits - shown) * advance;
}

void DrawTable(const GameData& game, Graphics& gfx, DrawState& state, const TableClock& clock)
{
    DrawPiles(game, gfx, state);
    DrawTrick(game, gfx, state);
    DrawHands(game, gfx, state);
    DrawDeck(game, gfx, state);
    // Drawn after the cards to cover them, and before the texts so that they stay on top.
    if (game.GameState == StateId::EndOfMatch)
        DrawScoreSheet(game, gfx, state);
    DrawTexts(game, gfx, state, clock);
}

} // namespace corvane
