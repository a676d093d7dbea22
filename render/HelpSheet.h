#pragma once
// The help over the table (F1): the keys and a short summary of the rules,
// written on the score page in the sheet's hand, while the game is held.

#include "game/GameData.h"
#include "platform/DrawState.h"
#include "render/Graphics.h"

#include <array>
#include <string_view>

namespace corvane {

struct HelpLine {
    std::string_view Text;
    bool Heading = false; // in the gold letters of the maker's mark
};

inline constexpr std::array HelpLines = {
    HelpLine{"Keys", true},
    HelpLine{"Click or Enter: play a card"},
    HelpLine{"Left, Right: choose the card"},
    HelpLine{"R: re-order your hand"},
    HelpLine{"P: pause, and play on"},
    HelpLine{"M: sound off and on"},
    HelpLine{"Ctrl+N twice: a new match"},
    HelpLine{"F11, Alt+Enter: full screen"},
    HelpLine{"Escape, Ctrl+Q: end the game"},
    HelpLine{"Rules", true},
    HelpLine{"Ten hands: ten cards each,"},
    HelpLine{"then nine, down to one."},
    HelpLine{"Follow the family led. If you"},
    HelpLine{"cannot, trump the card that"},
    HelpLine{"wins the trick if you can:"},
    HelpLine{"H over C, D over H, S over D,"},
    HelpLine{"C over S. Each trick is a"},
    HelpLine{"point; most points after ten"},
    HelpLine{"hands wins, and you win ties."},
    HelpLine{"Any key or a click plays on.", true},
};

// The help's lines in table coordinates: the first line's top-left and the
// step from one line to the next.
struct HelpPlace {
    int X = 0;
    int Y = 0;
    int Step = 0;
};
HelpPlace HelpSheetPlace(const GameData& game);

// Draws the page and the lines over whatever the frame has drawn.
void DrawHelpSheet(const GameData& game, Graphics& gfx, DrawState& state);

} // namespace corvane
