#pragma once
// All data one game shares: card tables, card records, counters, layout and
// scores. One instance per game; nothing here is global, so a test can build a
// fresh game, step frames and look at any table.
//
// Bounds are those of the original tables and are never exceeded in play.
// Counts and positions that have a width keep it (std::int16_t); travelling
// card positions stay 32-bit floats.

#include "game/Services.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

using int16 = std::int16_t;
using int32 = std::int32_t;

// ---- Card identity --------------------------------------------------------

// Family numbers used by every rule. The id blocks are ordered C, D, H, S, so
// the family number is not the block number.
inline constexpr int32 FamilyC = 0;
inline constexpr int32 FamilyH = 1;
inline constexpr int32 FamilyD = 2;
inline constexpr int32 FamilyS = 3;

inline constexpr int16 DeckCards = 60;
inline constexpr int HandSlotsUsed = 13; // slots 0..12 take part in play, drawing and the pick

// ---- Game states ------------------------------------------------------------

enum class StateId : std::uint8_t {
    None, // before the first hand is set up
    DealingCards,
    NormalPlay,
    GettingCardsGathering,
    GettingCards,
    GatherAroundFirstCard,
    SpreadAheadFirstCard,
    EndOfMatch,
    ManaCard,
    Paused,
};

// The state's own text, letter for letter.
constexpr std::string_view StateText(StateId s)
{
    switch (s) {
    case StateId::None: return "";
    case StateId::DealingCards: return "DEALING CARDS";
    case StateId::NormalPlay: return "NORMAL PLAY";
    case StateId::GettingCardsGathering: return "WE ARE GETTING CARDS - GOTHERING";
    case StateId::GettingCards: return "WE ARE GETTING CARDS";
    case StateId::GatherAroundFirstCard: return "GOTHER AROUND FIRST CARD";
    case StateId::SpreadAheadFirstCard: return "SPREAD AHEAD FIRST CARD";
    case StateId::EndOfMatch: return "END OF MATCH";
    case StateId::ManaCard: return "MANA CARD";
    case StateId::Paused: return "PAUSED";
    }
    return "";
}

// ---- Records ----------------------------------------------------------------

struct CardRec {
    float X = 0;
    float Y = 0;
    int16 Card = 0;
    bool Present = false;
    bool FaceUp = false;
    bool Moving = false;
    float TargetX = 0;
    float TargetY = 0;
    float StepX = 0;
    float StepY = 0;
    int16 DirX = 0;
    int16 DirY = 0;
    int16 HomeX = 0;
    int16 HomeY = 0;
    int16 Width = 0;
    int16 Height = 0;
    bool InTrick = false;
    int16 TableSlot = 0;
};

struct TableSpotRec {
    int16 X = 0;
    int16 Y = 0;
    bool Used = false;
};

// ---- The game ---------------------------------------------------------------

struct GameData {
    Services Svc;

    // Options chosen before play.
    int16 PlayerCount = 4;
    bool Partnerships = false;
    bool SlowAnimation = false;
    std::string_view Resolution = "800x600";
    int16 ScreenWidth = 800;
    int16 ScreenHeight = 600;
    bool FullScreen = true;
    bool UseVidMem = false;
    std::string_view PakFileName = "res126.pak";

    // Card tables (filled once by BuildCardTable).
    std::array<std::string, 62> CardFile{};
    std::array<int16, 62> CardRank{};
    std::array<int32, 62> CardFamily{};
    std::array<int16, 17> RankIndex{};
    std::array<int32, 5> TrumpedBy{};
    std::array<int16, 27> CardsPerHand{};
    int16 HandsPerMatch = 10;
    int16 HandNo = 0;
    int16 DeckSize = DeckCards;

    // Seats and names. PlayerName[0] is unused: seat 0 is always "Me".
    std::array<std::string_view, 4> PlayerName{};
    int16 TurnSeat = 0;
    int16 StartSeat = 0;
    bool StartSeatChosen = false;
    std::array<int16, 5> PlayOrder{};
    bool HumanToPlay = false;

    // Card records.
    std::array<CardRec, 62> Deck{};
    int16 DeckTop = 0;
    std::array<std::array<CardRec, 16>, 4> Hand{};
    std::array<CardRec, 36> Table{};
    int16 TableCount = 0;
    std::array<std::array<CardRec, 62>, 4> Pile{};
    std::array<int16, 4> PileCount{};

    // Plain id lists beside the records.
    std::array<int16, 4> HandCount{};
    std::array<std::array<int16, 16>, 4> HandIds{};
    std::array<std::array<int16, 62>, 4> TakenIds{};
    std::array<int16, 4> TakenCount{};
    std::array<int16, 62> ShuffleDrawn{};
    std::array<int16, 36> TableIds{};
    int16 TableIdCount = 0;

    // Layout (ComputeLayout).
    int16 MarginX = 0, MarginY = 0;
    std::array<int16, 4> HandX{}, HandY{}, HandStep{};
    int16 CardWidth = 102, CardHeight = 153;
    std::array<int16, 4> DeckSpotX{}, DeckSpotY{};
    int16 DeckShift = 0, DeckDepthStep = 0;
    int16 DeckX = 0, DeckY = 0;
    std::array<int16, 4> PileX{}, PileY{};
    int16 LandingTolX = 0, LandingTolY = 0;
    int16 MoveFrames = 0, GatherFrames = 0;
    int16 GatherJitterX = 0, GatherJitterY = 0;
    int16 TableJitterX = 0, TableJitterY = 0;
    int16 SheetX = 0, SheetY = 0, SheetRowStep = 0;
    int16 SheetTotalX = 0, SheetTotalY = 0;
    int16 SheetResultX = 0, SheetResultY = 0;
    int16 SheetPageX = 0, SheetPageY = 0;
    int16 ClockX = 0, ClockY = 0;
    std::array<TableSpotRec, 31> TableSpot{};

    // State machine.
    StateId GameState = StateId::None;
    StateId ResumeState = StateId::None;
    StateId SortReturnState = StateId::None;
    std::uint32_t PauseStart = 0;
    int32 PauseLength = 0;
    bool PauseDone = false;
    int16 ChosenSlot = 0;
    int16 DealPos = 0, DealIndex = 0, DealtToSeat = 0, DealtCount = 0;

    // Picking.
    int16 PickedSlot = -1;
    bool PickLocked = false;
    bool HumanCardPicked = false;

    // Play from the keyboard: the highlighted Hand(0) slot (-1 until a turn
    // places it), shown from the first arrow key on, and the key latches.
    int16 HighlightSlot = -1;
    bool HighlightShown = false;
    bool LeftLatch = false;
    bool RightLatch = false;
    bool PlayKeyLatch = false;

    // Trick play.
    int16 TrickCardCount = 0;
    int16 HandCardsPlayed = 0;
    int16 TrickWinner = 0;
    int16 WinnerIndex = 0;

    // Results.
    bool NewMatchPending = false;
    int16 HandsPlayed = 0;
    std::array<int16, 4> TricksTaken{};
    std::array<int16, 4> HandPoints{};
    std::array<std::array<int16, 41>, 4> HandScore{};
    std::array<int16, 4> TotalScore{};
    int16 SheetRows = 0;
    std::string_view ResultText = "";

    // Frame loop.
    bool Running = false;
    bool Paused = false;
    bool PLatch = false;
};

} // namespace corvane
