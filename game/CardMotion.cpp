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

// Spots where the seats play, on the 1024x768 design table.
struct Spot {
    int16 X, Y;
};
constexpr std::array<Spot, 4> DesignSpots4 = {{{430, 310}, {510, 280}, {440, 230}, {370, 280}}};
constexpr Spot DesignSpot1Of3 = {470, 200};
constexpr Spot DesignSpot2Of3 = {400, 210};
constexpr Spot SpotShift = {25, -65};

} // namespace

void AimCard(CardRec& rec, int16 frames)
{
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
    AimCard(rec, g.MoveFrames);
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
    rec.FaceUp = seat == 0;
    const auto x = static_cast<int16>(g.HandX[s] + g.HandStep[s] * g.HandCount[s]);
    MoveCardIfIdle(g, rec, x, g.HandY[s]);
}

void PlayCardToTable(GameData& g, CardRec& rec)
{
    if (AnyCardMoving(g)) {
        return;
    }
    g.PickedSlot = -1;
    PlayFlipSound(g);
    const auto s = static_cast<std::size_t>(g.TurnSeat);
    const int32 r1 = DrawBelow(g, g.TableJitterX);
    const int32 r2 = DrawBelow(g, g.TableJitterY);
    const auto y = static_cast<int16>(g.TableSpot[s].Y + r2);
    const auto x = static_cast<int16>(g.TableSpot[s].X + r1);
    StartMove(g, rec, x, y);
    rec.TableSlot = g.TurnSeat;
    g.TableSpot[s].Used = true;
}

void GatherTrick(GameData& g, float x, float y)
{
    if (AnyCardMoving(g)) {
        return;
    }
    PlayFlipSound(g);
    for (int i = 0; i < g.TableCount; ++i) {
        if (i == g.WinnerIndex) {
            continue;
        }
        CardRec& rec = g.Table[static_cast<std::size_t>(i)];
        rec.Moving = true;
        rec.FaceUp = true;
        rec.TargetX = static_cast<float>(DrawBelow(g, g.GatherJitterX)) + x;
        rec.TargetY = static_cast<float>(DrawBelow(g, g.GatherJitterY)) + y;
        AimCard(rec, g.GatherFrames);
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
        if (i != g.TableCount - 1 && !rec.InTrick) {
            continue;
        }
        rec.Moving = true;
        rec.FaceUp = false;
        rec.TargetX = static_cast<float>(DrawBelow(g, g.GatherJitterX) + px);
        rec.TargetY = static_cast<float>(DrawBelow(g, g.GatherJitterY) + py);
        AimCard(rec, g.GatherFrames);
        g.TableSpot[static_cast<std::size_t>(rec.TableSlot)].Used = false;
    }
}

bool AnyCardMoving(const GameData& g)
{
    for (const auto& hand : g.Hand) {
        for (int i = 0; i < HandSlotsUsed; ++i) {
            if (hand[static_cast<std::size_t>(i)].Moving) {
                return true;
            }
        }
    }
    for (int i = 0; i < g.DeckSize; ++i) {
        if (g.Deck[static_cast<std::size_t>(i)].Moving) {
            return true;
        }
    }
    for (int i = 0; i < g.TableCount; ++i) {
        if (g.Table[static_cast<std::size_t>(i)].Moving) {
            return true;
        }
    }
    return false;
}

int16 FindHandSlot(const GameData& g, int16 seat, int16 card)
{
    if (seat < 1 || seat > 3) {
        return 0;
    }
    const auto& hand = g.Hand[static_cast<std::size_t>(seat)];
    for (int16 i = 0; i < HandSlotsUsed; ++i) {
        if (hand[static_cast<std::size_t>(i)].Card == card) {
            return i;
        }
    }
    return 0;
}

void PlayFlipSound(GameData& g) { PlayOneOf(g, FlipSounds); }

void PlaySignSound(GameData& g) { PlayOneOf(g, SignSounds); }

void SetTableSpots(GameData& g)
{
    std::array<Spot, 4> spots = DesignSpots4;
    if (g.PlayerCount == 3) {
        spots[1] = DesignSpot1Of3;
        spots[2] = DesignSpot2Of3;
    }
    const bool scale = g.Resolution == "800x600";
    for (std::size_t s = 0; s < spots.size(); ++s) {
        const int16 x = static_cast<int16>(spots[s].X + SpotShift.X);
        g.TableSpot[s].X = scale ? Scaled(x) : x;
        g.TableSpot[s].Y = static_cast<int16>(spots[s].Y + SpotShift.Y);
    }
    for (std::size_t i = 0; i < 30; ++i) {
        g.TableSpot[i].Used = false;
        g.Table[i].TableSlot = static_cast<int16>(i);
    }
}

void AdvanceCard(CardRec& rec)
{
    rec.X += static_cast<float>(rec.DirX) * rec.StepX;
    rec.Y += static_cast<float>(rec.DirY) * rec.StepY;
}

bool HasLanded(const GameData& g, const CardRec& rec)
{
    const float dx = std::fabs(rec.X - rec.TargetX);
    const float dy = std::fabs(rec.Y - rec.TargetY);
    return dx <= static_cast<float>(g.LandingTolX) && dy <= static_cast<float>(g.LandingTolY);
}

} // namespace corvane
