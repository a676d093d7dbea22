#pragma once
// What may be played, who is winning a trick, and the human's pick.
// Pure rules over the game data: no display, no sound.

#include "game/GameData.h"

namespace corvane {

// The card leading a trick after the trick comparison over Table(0..count-1).
struct TrickLead {
    int32 Family = FamilyC; // winning family
    int16 Rank = 0;         // its rank index
    int16 Index = 0;        // position in Table of the winning card
};
TrickLead CompareTrick(const GameData& g, int count);

// Family winning the trick so far; FamilyC unless 1..3 cards lie on the table.
int32 WinningFamily(const GameData& g);

bool HumanHasFamily(const GameData& g, int32 family);

// Why a card may or may not be played now.
enum class PlayVerdict { Legal, MustFollowLed, MustTrump };
PlayVerdict JudgeHumanCard(const GameData& g, int slot);
bool IsLegalForHuman(const GameData& g, int slot);

// Hand(0) slot under the point that may be played (sets PickLocked and
// HumanCardPicked), or -1.
int16 PickHumanCard(GameData& g, int32 mouseX, int32 mouseY);

} // namespace corvane
