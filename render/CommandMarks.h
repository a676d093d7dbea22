#pragma once
// The small marks the keys beside play leave on the table: the sound switched
// off (M), and the line asking for a second Ctrl+N.

#include "game/GameData.h"
#include "platform/DrawState.h"
#include "render/Graphics.h"
#include "render/PausedMark.h"

#include <string_view>

namespace corvane {

inline constexpr std::string_view SoundOffText = "SOUND OFF";
inline constexpr std::string_view NewMatchQuestion = "Ctrl+N again: a new match";

// Top-left of the sound mark: above the maker's mark, in the clock's letters.
MarkPlace SoundOffPlace(const GameData& game, int rowHeight);

// Top-left of the question: centred, a row under the middle of the table.
MarkPlace NewMatchQuestionPlace(const GameData& game, int advance, int rowHeight);

void DrawSoundOffMark(const GameData& game, Graphics& gfx, DrawState& state);
void DrawNewMatchQuestion(const GameData& game, Graphics& gfx, DrawState& state);

} // namespace corvane
