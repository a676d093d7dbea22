#pragma once
// Everything a frame's picture is drawn from. Two frames with equal keys look
// the same, so the second need not be drawn or presented.

#include "game/GameData.h"

#include <array>
#include <string_view>

namespace corvane {

struct DrawnCard {
    float X = 0;
    float Y = 0;
    int16 Card = 0;
    bool Present = false;
    bool FaceUp = false;
    bool operator==(const DrawnCard&) const = default;
};

struct PictureKey {
    StateId GameState = StateId::None;
    bool Paused = false;
    bool HelpShown = false;
    bool SoundOn = true;
    bool NewMatchAsked = false;
    int16 Highlight = -1;
    int16 PlayerCount = 0;
    bool Partnerships = false;
    std::array<DrawnCard, 62> Deck{};
    int16 DeckTop = 0;
    std::array<std::array<DrawnCard, 16>, 4> Hand{};
    std::array<DrawnCard, 36> Table{};
    int16 TableCount = 0;
    std::array<std::array<DrawnCard, 62>, 4> Pile{};
    std::array<int16, 4> PileCount{};
    int16 SheetRows = 0;
    std::array<std::array<int16, 41>, 4> HandScore{};
    std::array<int16, 4> TotalScore{};
    std::string_view ResultText;
    std::array<std::string_view, 4> PlayerName{};
    int ClockHour = 0;
    int ClockMinute = 0;
    int32 MouseX = 0;
    int32 MouseY = 0;
    bool operator==(const PictureKey&) const = default;
};

// Fills key in place (it is large; nothing is allocated).
void TakePictureKey(const GameData& g, int clockHour, int clockMinute, int32 mouseX, int32 mouseY,
                    PictureKey& key);

} // namespace corvane
