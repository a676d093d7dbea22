/*
 * Places and draws two short table marks; the place functions only compute, while drawing moves
 * the shared font to that place first.
 */
#include "render/CommandMarks.h"

#include "render/DrawTable.h"

namespace corvane {

namespace {

// Leaves the font at this position, so other users of it must set their own before drawing.
void WriteAt(clsDXBitmapFont& font, DrawState& state, MarkPlace at, std::string_view text)
{
    font.XPos = static_cast<float>(at.X);
    font.YPos = static_cast<float>(at.Y);
    font.DrawText(state, text, true);
}

} // namespace

MarkPlace SoundOffPlace(const GameData& game, int rowHeight) { return {MarkX, game.Layout.ClockY - rowHeight}; }

MarkPlace NewMatchQuestionPlace(const GameData& game, int advance, int rowHeight)
{
    // 25 characters at an advance of 10 are 250 wide, so an 800-wide screen starts them at 275.
    const int width = static_cast<int>(NewMatchQuestion.size()) * advance;
    return {(game.ScreenWidth - width) / 2, (game.ScreenHeight + rowHeight) / 2};
}

void DrawSoundOffMark(const GameData& game, Graphics& gfx, DrawState& state)
{
    WriteAt(gfx.FontDigit, state, SoundOffPlace(game, gfx.FontDigit.CellHeight()), SoundOffText);
}

void DrawNewMatchQuestion(const GameData& game, Graphics& gfx, DrawState& state)
{
    WriteAt(gfx.FontDeluxe, state,
            NewMatchQuestionPlace(game, gfx.FontDeluxe.Advance(), gfx.FontDeluxe.CellHeight()), NewMatchQuestion);
}

} // namespace corvane
