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

// At most 24 characters a line: the page's width right of its margin.
inline constexpr std::array HelpLines = {
    HelpLine{"Keys", true},
    HelpLine{"Click, Enter: play"},
    HelpLine{"Left, Right: choose"},
    HelpLine{"R: re-order your hand"},
    HelpLine{"P: pause and go on"},
    HelpLine{"M: sound off and on"},
    HelpLine{"Ctrl+N twice: new match"},
    HelpLine{"F11, Alt+Enter: window"},
    HelpLine{"Escape, Ctrl+Q: end"},
    HelpLine{"Rules", true},
    HelpLine{"Follow the family led;"},
    HelpLine{"if you cannot, trump the"},
    HelpLine{"winning card if you can:"},
    HelpLine{"H beats C, D beats H,"},
    HelpLine{"S beats D, C beats S."},
    HelpLine{"A trick is a point. Ten"},
    HelpLine{"hands, 10 cards down to"},
    HelpLine{"one; most points win."},
    HelpLine{"Any key: back to play", true},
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
