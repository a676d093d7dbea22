/*
 * Moves the human's cards together and apart again for re-ordering, with slot 0 as the fixed
 * point. GatherHand must run before SpreadHand, because it stores the home positions that the
 * spread reads. StepHandCards is the per-frame part in between, and StopHandCards ends travel
 * early.
 */
#include "game/HandReorder.h"

#include "game/CardModel.h"
#include "game/CardMotion.h"
#include "game/TrickPlay.h"

namespace corvane {

namespace {

// Slots 1..n move; slot 0 stays where it is.
int LastMovingSlot(const GameData& g) { return CardsThisHand(g) - 1; }

void SendHandCard(GameData& g, CardRec& rec, float x, float y)
{
    rec.Moving = true;
    rec.FaceUp = true;
    rec.TargetX = x;
    rec.TargetY = y;
    AimCard(rec, g.Layout.GatherFrames);
}

} // namespace

void GatherHand(GameData& g, float x, float y)
{
    if (AnyCardMoving(g)) {
        return;
    }
    PlayFlipSound(g);
    for (int i = 1; i <= LastMovingSlot(g); ++i) {
        CardRec& rec = g.Seat[0].Hand[static_cast<std::size_t>(i)];
        if (!rec.Present) {
            continue;
        }
        // The home is taken before the card is aimed elsewhere; an X of 191.5 is kept as 192.
        rec.HomeX = RoundHalfEven16(rec.X);
        rec.HomeY = RoundHalfEven16(rec.Y);
        SendHandCard(g, rec, x, y);
    }
}

void SpreadHand(GameData& g)
{
    if (AnyCardMoving(g)) {
        return;
    }
    PlaySignSound(g);
    for (int i = 1; i <= LastMovingSlot(g); ++i) {
        CardRec& rec = g.Seat[0].Hand[static_cast<std::size_t>(i)];
        if (rec.Present) {
            SendHandCard(g, rec, rec.HomeX, rec.HomeY);
        }
    }
}

void StepHandCards(GameData& g)
{
    const int n = LastMovingSlot(g);
    for (int i = 1; i <= n; ++i) {
        CardRec& rec = g.Seat[0].Hand[static_cast<std::size_t>(i)];
        if (rec.Moving) {
            AdvanceCard(rec);
        }
    }
    // The cards set off together with the same frame count, so the landing of one stands for all.
    int watched = n;
    while (watched >= 1 && !g.Seat[0].Hand[static_cast<std::size_t>(watched)].Moving) {
        --watched;
    }
    // With CardsThisHand at 0, n is -1, which must not be used as an index.
    if (watched < 1) {
        watched = 0;
    }
    CardRec& rec = g.Seat[0].Hand[static_cast<std::size_t>(watched)];
    if (rec.Moving) {
        CardArrived(g, rec);
    }
}

void StopHandCards(GameData& g)
{
    // Only Moving is cleared; position and target stay as they were.
    for (int i = 1; i <= LastMovingSlot(g); ++i) {
        g.Seat[0].Hand[static_cast<std::size_t>(i)].Moving = false;
    }
}

bool CanReorderHand(const GameData& g) { return CardsThisHand(g) >= 2; }

} // namespace corvane
