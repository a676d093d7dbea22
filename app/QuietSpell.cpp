#include "app/QuietSpell.h"

#include "app/FrameCommands.h"

#include "game/CardHighlight.h"
#include "game/CardMotion.h"

namespace corvane {

namespace {

bool AnyInputHeld(const FrameInput& in)
{
    return in.LeftButton || in.KeyState.any();
}

} // namespace

QuietSpell QuietUntil(const GameData& g, const FrameInput& in)
{
    // A held key or button acts again in the next frame (a held click picks
    // as soon as the human's turn starts).
    if (AnyInputHeld(in) || g.PickedSlot >= 0)
        return {};
    // The question of a first Ctrl+N goes when its time runs out.
    if (g.NewMatchAsked)
        return {true, true, g.NewMatchAskedAt + NewMatchConfirmMilliseconds + 1};
    if (g.Paused)
        return {true, false, 0};
    if (AnyCardMoving(g))
        return {};
    switch (g.GameState) {
    case StateId::Paused:
        // The wait ends in the first frame with more than PauseLength elapsed.
        return {true, true, g.PauseStart + static_cast<std::uint32_t>(g.PauseLength) + 1};
    case StateId::NormalPlay:
        // A keyboard player's highlight is placed on the turn's first
        // playable card by the next frame's input step.
        if (g.HumanToPlay && !(g.HighlightShown && HighlightedSlot(g) < 0))
            return {true, false, 0};
        return {};
    case StateId::EndOfMatch:
        return {true, false, 0};
    default:
        return {};
    }
}

std::uint32_t QuietMilliseconds(const QuietSpell& spell, std::uint32_t now, std::uint32_t otherwise)
{
    if (!spell.HasDeadline)
        return otherwise;
    const auto left = static_cast<std::int32_t>(spell.Until - now);
    return left > 0 ? static_cast<std::uint32_t>(left) : 0;
}

} // namespace corvane
