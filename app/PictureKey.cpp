/*
 * Reduces the game data, clock and pointer to the values by which two frames are compared. Card
 * records shrink to place, card, presence and face, so a change in anything else they hold leaves
 * the keys equal. Whole card arrays are copied, entries past a count included, so a change there
 * makes the keys differ.
 */
#include "app/PictureKey.h"

#include "game/CardHighlight.h"

namespace corvane {
namespace {

DrawnCard Drawn(const CardRec& rec) { return {rec.X, rec.Y, rec.Card, rec.Present, rec.FaceUp}; }

template <std::size_t N>
void CopyCards(const std::array<CardRec, N>& from, std::array<DrawnCard, N>& to)
{
    for (std::size_t i = 0; i < N; ++i)
        to[i] = Drawn(from[i]);
}

} // namespace

void TakePictureKey(const GameData& g, int clockHour, int clockMinute, int32 mouseX, int32 mouseY,
                    PictureKey& key)
{
    key.GameState = g.GameState;
    key.Paused = g.Paused;
    key.HelpShown = g.HelpShown;
    key.SoundOn = g.SoundOn;
    key.NewMatchAsked = g.NewMatchAsked;
    key.Highlight = HighlightedSlot(g);
    key.PlayerCount = g.PlayerCount;
    key.Partnerships = g.Partnerships;
    CopyCards(g.Deck, key.Deck);
    key.DeckTop = g.DeckTop;
    for (std::size_t s = 0; s < g.Seat.size(); ++s) {
        CopyCards(g.Seat[s].Hand, key.Hand[s]);
        // A view, not a copy: the name's characters must outlive the key.
        key.PlayerName[s] = g.Seat[s].PlayerName;
    }
    CopyCards(g.Table, key.Table);
    key.TableCount = g.TableCount;
    for (std::size_t p = 0; p < g.Piles.size(); ++p) {
        CopyCards(g.Piles[p].Pile, key.Pile[p]);
        key.PileCount[p] = g.Piles[p].PileCount;
    }
    key.SheetRows = g.SheetRows;
    key.HandScore = g.HandScore;
    key.TotalScore = g.TotalScore;
    key.ResultText = g.ResultText;
    // No seconds are taken, so 12:30:05 and 12:30:50 give the same clock values.
    key.ClockHour = clockHour;
    key.ClockMinute = clockMinute;
    key.MouseX = mouseX;
    key.MouseY = mouseY;
}

} // namespace corvane
