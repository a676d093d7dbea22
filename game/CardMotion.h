#pragma once
// Journeys of cards across the table: starting them, the advance and landing
// rule, the sounds that go with them and the use of the table's landing spots.

#include "game/GameData.h"

namespace corvane {

// A single-card journey of MoveFrames frames. No sound, no look at other cards.
void StartMove(GameData& g, CardRec& rec, int16 x, int16 y);

// Starts the journey with a flip sound, unless some card already travels.
void MoveCardIfIdle(GameData& g, CardRec& rec, int16 x, int16 y);

// Sends a deck card to the next free slot of the seat's row.
void DealCardTo(GameData& g, CardRec& rec, int16 seat);

// Sends a hand card to TurnSeat's table spot with a random spread; clears
// PickedSlot. Does nothing while a card travels.
void PlayCardToTable(GameData& g, CardRec& rec);

// Slides every trick card but the winning one onto (x, y), each with its own spread.
void GatherTrick(GameData& g, float x, float y);

// Sends the trick face down to the pile at (px, py).
void SendTrickToPile(GameData& g, int16 px, int16 py);

// Any card of the hands (slots 0..12), the deck or the table travelling.
bool AnyCardMoving(const GameData& g);

// Slot 0..12 of the seat's hand holding the card; 0 when none does.
int16 FindHandSlot(const GameData& g, int16 seat, int16 card);

void PlayFlipSound(GameData& g);
void PlaySignSound(GameData& g);

// Frees every table spot; each table record points at the spot of its own
// index until a card lands on it.
void FreeTableSpots(GameData& g);

// One frame of travel, position only.
void AdvanceCard(CardRec& rec);

// Within the landing tolerance of the target on both axes.
bool HasLanded(const GameData& g, const CardRec& rec);

// Direction and per-frame steps towards the record's target over `frames` frames.
void AimCard(CardRec& rec, int16 frames);

} // namespace corvane
