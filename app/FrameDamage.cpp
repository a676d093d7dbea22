/*
 * Compares two picture keys record by record and collects the rectangles to draw again. Each card
 * record is reduced to a CardLook, and where the old and new looks differ AddCard adds both boxes.
 * The keyboard's frame takes the same path, while the clock, pause mark and pointer add their
 * boxes directly. Changes of the score sheet, help, sound mark or new-match question are tested
 * first and take the whole table instead. Nothing is kept between calls: the result goes only into
 * out.
 */
#include "app/FrameDamage.h"

#include "app/TableFrame.h"
#include "platform/ScaledBlit.h"
#include "render/HighlightFrame.h"
#include "render/PausedMark.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// One card as the table draws it: where, with which picture, or not at all.
struct CardLook {
    bool Drawn = false;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    const Surface* Picture = nullptr;
};

bool SameLook(const CardLook& a, const CardLook& b)
{
    // Two cards that are not drawn are the same wherever they lie, so hidden records that move
    // cost no drawing.
    if (!a.Drawn || !b.Drawn)
        return a.Drawn == b.Drawn;
    // Pictures are compared by address, which works because both looks are taken from the same
    // gfx.
    return a.X == b.X && a.Y == b.Y && a.Picture == b.Picture;
}

CardLook LookOf(const DrawnCard& card, bool inDrawnRange, bool faceUp, const Graphics& gfx)
{
    if (!inDrawnRange || !card.Present)
        return {};
    const bool known = card.Card >= 0 && card.Card < static_cast<int>(gfx.SurfCard.size());
    // A face-up card with an id outside SurfCard is not drawn at all, but face down it still shows
    // the back, which needs no id.
    if (faceUp && !known)
        return {};
    const Surface* picture = faceUp ? &gfx.SurfCard[static_cast<std::size_t>(card.Card)] : &gfx.SurfCardBack;
    // Rounded to whole pixels before comparing: a move from 100.2 to 100.4 gives 100 both times
    // and adds nothing.
    return {true, static_cast<std::int32_t>(std::nearbyint(card.X)), static_cast<std::int32_t>(std::nearbyint(card.Y)),
            picture};
}

BlitRect BoxOf(std::int32_t x, std::int32_t y, const Surface& picture)
{
    // The far edges are position plus size: a picture 70 wide at x 100 spans 100 to 170.
    return {x, y, x + BaseWidthOf(picture), y + BaseHeightOf(picture)};
}

// Both boxes of a card whose look changed: the table under it shows again
// where it was, and everything drawn above it is drawn again where it is.
void AddCard(const CardLook& was, const CardLook& now, ChangedRects& out)
{
    if (SameLook(was, now))
        return;
    // The old box is measured with the old picture, since a card that turned may have changed size
    // as well as place.
    if (was.Drawn)
        out.Add(BoxOf(was.X, was.Y, *was.Picture));
    if (now.Drawn)
        out.Add(BoxOf(now.X, now.Y, *now.Picture));
}

void AddPiles(const PictureKey& shown, const PictureKey& next, const Graphics& gfx, ChangedRects& out)
{
    for (std::size_t p = 0; p < next.Pile.size(); ++p) {
        // The count is capped at the array size, as it bounds the records taken as drawn.
        const int wasCount = std::min<int>(shown.PileCount[p], static_cast<int>(shown.Pile[p].size()));
        const int nowCount = std::min<int>(next.PileCount[p], static_cast<int>(next.Pile[p].size()));
        // Runs over every record, not just the counted ones, so that a card that left the pile
        // still gets its old box.
        for (int i = 0; i < static_cast<int>(next.Pile[p].size()); ++i) {
            const auto at = static_cast<std::size_t>(i);
            // Only the pile's last cards are drawn, from an index that depends on the count. A
            // growing pile can therefore also take an older card out of view, which changes that
            // card's look without the card moving.
            const bool wasDrawn = i >= FirstDrawnPileIndex(wasCount) && i < wasCount;
            const bool nowDrawn = i >= FirstDrawnPileIndex(nowCount) && i < nowCount;
            AddCard(LookOf(shown.Pile[p][at], wasDrawn, false, gfx), LookOf(next.Pile[p][at], nowDrawn, false, gfx),
                    out);
        }
    }
}

void AddTrick(const PictureKey& shown, const PictureKey& next, const Graphics& gfx, ChangedRects& out)
{
    // The whole array again: when TableCount falls from 4 to 0, the four cards taken away each add
    // the box they leave.
    for (int i = 0; i < static_cast<int>(next.Table.size()); ++i) {
        const DrawnCard& was = shown.Table[static_cast<std::size_t>(i)];
        const DrawnCard& now = next.Table[static_cast<std::size_t>(i)];
        AddCard(LookOf(was, i < shown.TableCount, was.FaceUp, gfx), LookOf(now, i < next.TableCount, now.FaceUp, gfx),
                out);
    }
}

void AddHands(const PictureKey& shown, const PictureKey& next, const Graphics& gfx, ChangedRects& out)
{
    for (std::size_t seat = 0; seat < next.Hand.size(); ++seat) {
        for (std::size_t slot = 0; slot < static_cast<std::size_t>(HandSlotsUsed); ++slot) {
            const DrawnCard& was = shown.Hand[seat][slot];
            const DrawnCard& now = next.Hand[seat][slot];
            // The human always sees the own cards.
            AddCard(LookOf(was, true, seat == 0 || was.FaceUp, gfx), LookOf(now, true, seat == 0 || now.FaceUp, gfx),
                    out);
        }
    }
}

// Whether deck record i is among the top eight the table shows.
bool InDeckWindow(int i, int deckTop, int deckSize)
{
    // Once dealing has begun the window starts one record earlier, to hold the card being dealt.
    // DeckTop 0 gives records 0 to 7, DeckTop 5 gives 4 to 11, and DeckTop 50 of 52 gives 49 to
    // 51.
    const int q = deckTop > 0 ? 1 : 0;
    return i >= deckTop - q && i <= std::min(deckTop + 7, deckSize) - q;
}

void AddDeck(const PictureKey& shown, const PictureKey& next, const GameData& g, const Graphics& gfx,
             ChangedRects& out)
{
    for (int i = 0; i < static_cast<int>(next.Deck.size()); ++i) {
        const DrawnCard& was = shown.Deck[static_cast<std::size_t>(i)];
        const DrawnCard& now = next.Deck[static_cast<std::size_t>(i)];
        // Each side uses its own DeckTop. When it goes from 5 to 6 the window moves from 4 to 11
        // to 5 to 12, so record 4 drops out and record 12 comes in, even if neither moved.
        AddCard(LookOf(was, InDeckWindow(i, shown.DeckTop, g.Cards.DeckSize), was.FaceUp, gfx),
                LookOf(now, InDeckWindow(i, next.DeckTop, g.Cards.DeckSize), now.FaceUp, gfx), out);
    }
}

bool SheetShown(const PictureKey& key) { return key.GameState == StateId::EndOfMatch; }

bool SameSheet(const PictureKey& a, const PictureKey& b)
{
    // Must cover whatever the sheet draws from the key: a field left out here would leave the old
    // sheet standing when only that field changes.
    return a.SheetRows == b.SheetRows && a.HandScore == b.HandScore && a.TotalScore == b.TotalScore &&
           a.ResultText == b.ResultText && a.PlayerName == b.PlayerName && a.PlayerCount == b.PlayerCount &&
           a.Partnerships == b.Partnerships;
}

// A line of glyphs from (x, y): each cell one advance further than the last.
BlitRect TextBox(std::int32_t x, std::int32_t y, std::size_t length, const clsDXBitmapFont& font)
{
    if (length == 0)
        return {};
    const auto glyphs = static_cast<std::int32_t>(length);
    // The last glyph counts with its full cell: 5 glyphs with advance 10 and cell width 12 reach 4
    // * 10 + 12 = 52 pixels.
    return {x, y, x + (glyphs - 1) * font.Advance() + font.CellWidth(), y + font.CellHeight()};
}

BlitRect ClockBox(const PictureKey& key, const GameData& g, const Graphics& gfx, const TableClock& clock)
{
    LineText text;
    FormatClock(ClockTime{key.ClockHour, key.ClockMinute}, clock.Format, text);
    // The start depends on the text itself, so the box must be worked out from the same formatted
    // text for the old and the new time.
    return TextBox(ClockTextX(g, gfx.FontDigit.Advance(), text.View()), g.Layout.ClockY, text.Length(), gfx.FontDigit);
}

void AddHighlight(const PictureKey& shown, const PictureKey& next, const Graphics& gfx, ChangedRects& out)
{
    const auto look = [&gfx](const PictureKey& key) {
        if (key.Highlight < 0 || key.Highlight >= HandSlotsUsed || gfx.SurfHighlight.Pixels.empty())
            return CardLook{};
        // The place comes from the hand's card in the same key, so the frame is drawn again when
        // its card moves, even if the slot stays the same.
        const DrawnCard& card = key.Hand[0][static_cast<std::size_t>(key.Highlight)];
        return CardLook{true, static_cast<std::int32_t>(std::nearbyint(card.X)) - HighlightMargin,
                        static_cast<std::int32_t>(std::nearbyint(card.Y)) - HighlightMargin, &gfx.SurfHighlight};
    };
    AddCard(look(shown), look(next), out);
}

BlitRect PointerBox(const PictureKey& key)
{
    // The mouse position is the hot spot, not the corner of the picture, so the box starts that
    // much further up and left.
    const std::int32_t x = key.MouseX - PointerHotSpot;
    const std::int32_t y = key.MouseY - PointerHotSpot;
    return {x, y, x + PointerSize, y + PointerSize};
}

} // namespace

void AddFrameChanges(const PictureKey& shown, const PictureKey& next, const GameData& g, const Graphics& gfx,
                     const TableClock& clock, ChangedRects& out)
{
    // The sheet's own cloth covers every card: whatever it shows, coming,
    // going or changing, is the whole table.
    if (SheetShown(shown) != SheetShown(next) || (SheetShown(next) && !SameSheet(shown, next))) {
        out.AddWhole();
        // The whole table already covers any smaller box, so the rest need not be compared.
        return;
    }
    // The help, the sound mark and the new-match question come and go at a
    // key press: rare enough to draw the whole table for.
    if (shown.HelpShown != next.HelpShown || shown.SoundOn != next.SoundOn ||
        shown.NewMatchAsked != next.NewMatchAsked) {
        out.AddWhole();
        return;
    }
    AddPiles(shown, next, gfx, out);
    AddTrick(shown, next, gfx, out);
    AddHands(shown, next, gfx, out);
    AddDeck(shown, next, g, gfx, out);
    // Without a time source the clock adds no boxes, whatever the keys hold.
    if (clock.Time != nullptr && (shown.ClockHour != next.ClockHour || shown.ClockMinute != next.ClockMinute)) {
        out.Add(ClockBox(shown, g, gfx, clock));
        out.Add(ClockBox(next, g, gfx, clock));
    }
    AddHighlight(shown, next, gfx, out);
    if (shown.Paused != next.Paused) {
        // One box serves for coming and going, since the place is worked out from g and the font
        // and not from either key.
        const MarkPlace at = PausedMarkPlace(g, gfx.FontDeluxe.Advance(), gfx.FontDeluxe.CellHeight());
        out.Add(TextBox(at.X, at.Y, PausedText.size(), gfx.FontDeluxe));
    }
    if (shown.MouseX != next.MouseX || shown.MouseY != next.MouseY) {
        out.Add(PointerBox(shown));
        out.Add(PointerBox(next));
    }
}

} // namespace corvane
