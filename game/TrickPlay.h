#pragma once
// What happens when a travelling card lands: the landing action of every
// state, the decision of a trick, the end of a hand and the human's sort.

#include "game/GameData.h"

namespace corvane {

// The landing action. Does nothing unless rec is Moving and within the
// landing tolerance of its target; then stops it and runs the action of the
// current state.
void CardArrived(GameData& g, CardRec& rec);

// Decides the trick once PlayerCount cards lie on the table.
void TrickEndCheck(GameData& g);

// Ends the hand after its last card: "END OF MATCH" and the hand result.
void HandEndCheck(GameData& g);

// Gives the human's present slots their cards in order C, H, D, S, each from
// its highest rank down. Only Card changes.
void SortHumanHand(GameData& g);

// Pile taking the tricks of a seat: with partnerships seats 0 and 2 share
// pile 0 and seats 1 and 3 pile 1.
int16 PileOfSeat(const GameData& g, int16 seat);

// Seat that played Table(k) of the trick just completed, TurnSeat having
// played the last card.
int16 SeatOfTableCard(const GameData& g, int k);

} // namespace corvane
