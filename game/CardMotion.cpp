/*
 * Starts card journeys and supplies the per-frame step and landing test that carry them on. A
 * journey begins by setting Moving and a target, and AimCard turns the distance into a direction
 * and a step; nothing here clears Moving again. The starters that play a sound first ask
 * AnyCardMoving and do nothing while a card travels, so a caller gets no sign of a refusal.
 * StartMove makes no such check.
 */
#include "game/CardMotion.h"

#include "game/CardModel.h"
#include "game/RandomDraw.h"

#include <cmath>

namespace corvane {

namespace {

int16 SignOf(float v) { return static_cast<int16>((v > 0) - (v < 0)); }

using SoundChoice = std::array<SoundId, 3>;
constexpr SoundChoice FlipSounds = {SoundId::CardFlip, SoundId::CardFlip2, SoundId::CardFlip3};
constexpr SoundChoice SignSounds = {SoundId::Sign1, SoundId::Sign2, SoundId::Sign3};

void PlayOneOf(GameData& g, const SoundChoice& sounds)
{
    const int32 k = DrawBelow(g, static_cast<int32>(sounds.size()));
    g.Svc.Sound->PlaySound(sounds[static_cast<std::size_t>(k)]);
}

} // namespace

void AimCard(CardRec& rec, int16 frames)
{
    // The sign is kept apart from the step, which is never negative: from X 100 to 40 in 20 frames
    // gives DirX -1 and StepX 3. The frame count must be above zero, as it divides.
    rec.DirX = SignOf(rec.TargetX - rec.X);
    rec.DirY = SignOf(rec.TargetY - rec.Y);
    rec.StepX = std::fabs(rec.TargetX - rec.X) / static_cast<float>(frames);
    rec.StepY = std::fabs(rec.TargetY - rec.Y) / static_cast<float>(frames);
}

void StartMove(GameData& g, CardRec& rec, int16 x, int16 y)
{
    rec.Moving = true;
    rec.TargetX = x;
    rec.TargetY = y;
    AimCard(rec, g.Layout.MoveFrames);
}

void MoveCardIfIdle(GameData& g, CardRec& rec, int16 x, int16 y)
{
    if (AnyCardMoving(g)) {
        return;
    }
    PlayFlipSound(g);
    StartMove(g, rec, x, y);
}

void DealCardTo(GameData& g, CardRec& rec, int16 seat)
{
    const auto s = static_cast<std::size_t>(seat);
    // This is set even when the move below is refused because another card travels.
    rec.FaceUp = seat == 0;
    // HandCount is read as the index of the next free slot: with 3 cards held, the new one lands 3
    // steps from the row's start.
    const auto x = static_cast<int16>(HandRowX(g, seat) + g.Layout.HandStep[s] * g.Seat[s].HandCount);
    MoveCardIfIdle(g, rec, x, g.Layout.HandY[s]);
}

void PlayCardToTable(GameData& g, CardRec& rec)
{
    // Tested before PickedSlot is cleared, so a refused play keeps the pick.
    if (AnyCardMoving(g)) {
        return;
    }
    g.PickedSlot = -1;
    PlayFlipSound(g);
    const auto s = static_cast<std::size_t>(g.TurnSeat);
    const int32 r1 = DrawBelow(g, g.Layout.TableJitterX);
    const int32 r2 = DrawBelow(g, g.Layout.TableJitterY);
    const auto y = static_cast<int16>(g.Layout.TableSpot[s].Y + r2);
    const auto x = static_cast<int16>(g.Layout.TableSpot[s].X + r1);
    StartMove(g, rec, x, y);
    // The record remembers its spot so that SendTrickToPile can free it later.
    rec.TableSlot = g.TurnSeat;
    g.TableSpotUsed[s] = true;
}

void GatherTrick(GameData& g, float x, float y)
{
    if (AnyCardMoving(g)) {
        return;
    }
    PlayFlipSound(g);
    for (int i = 0; i < g.TableCount; ++i) {
        // The winner keeps its place and the others slide to it, so WinnerIndex must be set before
        // this runs.
        if (i == g.WinnerIndex) {
            continue;
        }
        CardRec& rec = g.Table[static_cast<std::size_t>(i)];
        rec.Moving = true;
        rec.FaceUp = true;
        rec.TargetX = static_cast<float>(DrawBelow(g, g.Layout.GatherJitterX)) + x;
        rec.TargetY = static_cast<float>(DrawBelow(g, g.Layout.GatherJitterY)) + y;
        AimCard(rec, g.Layout.GatherFrames);
    }
}

void SendTrickToPile(GameData& g, int16 px, int16 py)
{
    if (AnyCardMoving(g)) {
        return;
    }
    PlaySignSound(g);
    for (int i = 0; i < g.TableCount; ++i) {
        CardRec& rec = g.Table[static_cast<std::size_t>(i)];
        // The last table record goes whatever its InTrick says; earlier ones go only when marked.
        if (i != g.TableCount - 1 && !rec.InTrick) {
            continue;
        }
        rec.Moving = true;
        rec.FaceUp = false;
        rec.TargetX = static_cast<float>(DrawBelow(g, g.Layout.GatherJitterX) + px);
        rec.TargetY = static_cast<float>(DrawBelow(g, g.Layout.GatherJitterY) + py);
        AimCard(rec, g.Layout.GatherFrames);
        // The spot is freed as the card departs, not when it reaches the pile.
        g.TableSpotUsed[static_cast<std::size_t>(rec.TableSlot)] = false;
    }
}

bool AnyCardMoving(const GameData& g)
{
    for (const SeatRec& seat : g.Seat) {
        for (int i = 0; i < HandSlotsUsed; ++i) {
            if (seat.Hand[static_cast<std::size_t>(i)].Moving) {
                return true;
            }
        }
    }
    for (int i = 0; i < g.Cards.DeckSize; ++i) {
        if (g.Deck[static_cast<std::size_t>(i)].Moving) {
            return true;
        }
    }
    // Records at or beyond TableCount are not looked at, so a card counts here only once
    // TableCount covers it.
    for (int i = 0; i < g.TableCount; ++i) {
        if (g.Table[static_cast<std::size_t>(i)].Moving) {
            return true;
        }
    }
    return false;
}

int16 FindHandSlot(const GameData& g, int16 seat, int16 card)
{
    // Seat 0 is not searched. A result of 0 can mean slot 0, no match or a seat out of range.
    if (seat < 1 || seat > 3) {
        return 0;
    }
    const auto& hand = g.Seat[static_cast<std::size_t>(seat)].Hand;
    for (int16 i = 0; i < HandSlotsUsed; ++i) {
        if (hand[static_cast<std::size_t>(i)].Card == card) {
            return i;
        }
    }
    return 0;
}

void PlayFlipSound(GameData& g) { PlayOneOf(g, FlipSounds); }

void PlaySignSound(GameData& g) { PlayOneOf(g, SignSounds); }

void FreeTableSpots(GameData& g)
{
    for (std::size_t i = 0; i < 30; ++i) {
        g.TableSpotUsed[i] = false;
        g.Table[i].TableSlot = static_cast<int16>(i);
    }
}

void AdvanceCard(CardRec& rec)
{
    // Nothing stops the card at its target, so the landing must be tested each frame or it travels
    // past.
    rec.X += static_cast<float>(rec.DirX) * rec.StepX;
    rec.Y += static_cast<float>(rec.DirY) * rec.StepY;
}

bool HasLanded(const GameData& g, const CardRec& rec)
{
    const float dx = std::fabs(rec.X - rec.TargetX);
    const float dy = std::fabs(rec.Y - rec.TargetY);
    // A tolerance is needed because summed float steps may not hit the target exactly.
    return dx <= static_cast<float>(g.Layout.LandingTolX) && dy <= static_cast<float>(g.Layout.LandingTolY);
}

} // namespace corvane
