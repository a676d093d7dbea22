#pragma once
// What may be played, who is winning a trick, and the human's pick.
// Pure rules over the game data: no display, no sound.

#include "game/GameData.h"

#include <array>

namespace corvane {

inline constexpr int FamilyCount = 4;

// What the trick rules read: the card tables and the cards on the table, the
// led card first. The game and a seat's view both give it.
struct TrickView {
    const CardTables& Cards;
    const TableCards& Table;
    int16 TableCount;
};
inline TrickView TrickOf(const GameData& g) { return {g.Cards, g.Table, g.TableCount}; }

// The card leading a trick after the trick comparison over Table(0..count-1).
struct TrickLead {
    int32 Family = FamilyC; // winning family
    int16 Rank = 0;         // its rank index
    int16 Index = 0;        // position in Table of the winning card
};
TrickLead CompareTrick(const TrickView& t, int count);

// Whether card, played after the cards that gave lead, would take the lead:
// it trumps the winning family, or it is a higher card of the led family
// while nobody has trumped.
bool TakesLead(const CardTables& cards, const TrickLead& lead, int32 ledFamily, int16 card);

// Family winning the trick so far; FamilyC unless 1..3 cards lie on the table.
int32 WinningFamily(const TrickView& t);

bool HumanHasFamily(const GameData& g, int32 family);

// Which families a player holds, indexed by family number.
using FamilySet = std::array<bool, FamilyCount>;
FamilySet HumanFamilies(const GameData& g);

// Why a card may or may not be played now.
enum class PlayVerdict { Legal, MustFollowLed, MustTrump };

// The one play rule, for any player: follow the led family if you can, else
// play the family that trumps the one winning, partner or not.
PlayVerdict JudgeCard(const TrickView& t, const FamilySet& held, int16 card);

// For the card in Hand(0) slot 0..15 (play uses 0..12).
PlayVerdict JudgeHumanCard(const GameData& g, int slot);
bool IsLegalForHuman(const GameData& g, int slot);

// Hand(0) slot under the point that may be played (sets PickLocked and
// HumanCardPicked), or -1.
int16 PickHumanCard(GameData& g, int32 mouseX, int32 mouseY);

// The same pick for one slot, as the keyboard makes it: the slot if its card
// may be played now (setting PickLocked and HumanCardPicked), else -1.
int16 PickHumanSlot(GameData& g, int slot);

} // namespace corvane
