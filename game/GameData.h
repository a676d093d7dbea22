#pragma once
// All data one game shares: options, card tables, layout, card records,
// counters and scores. What is fixed once the game is made from its options
// (the options, the card tables, the layout) is const. One instance per game;
// nothing here is global, so a test can build a fresh game, step frames and
// look at any table.
//
// Bounds are those of the original tables and are never exceeded in play.
// Counts and positions that have a width keep it (std::int16_t); travelling
// card positions stay 32-bit floats.

#include "game/Services.h"

#include <array>
#include <bitset>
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

// The place where a seat plays its cards on the table.
struct TableSpotRec {
    int16 X = 0;
    int16 Y = 0;
    bool operator==(const TableSpotRec&) const = default;
};

using TableCards = std::array<CardRec, 36>;

// ---- Fixed once the game is made ---------------------------------------------

// How a seat chooses its cards: by the book's value formula, or by the expert
// that weighs deals of the cards it cannot see.
enum class OpponentLevel : std::uint8_t { Book, Expert };
using SeatLevels = std::array<OpponentLevel, 4>;

// The options chosen before play.
struct PlayOptions {
    int16 PlayerCount = 4;
    bool Partnerships = false;
    bool SlowAnimation = false;
    std::string_view Resolution = "800x600";
    int16 ScreenWidth = 800;
    int16 ScreenHeight = 600;
    bool FullScreen = true;
    bool UseVidMem = false;
    std::string_view PakFileName = "res126.pak";
    // Per seat; seat 0 only matters where a program plays the human's seat.
    SeatLevels Levels{};
};

// Built by BuildCardTable, the same for every game.
struct CardTables {
    std::array<std::string, 62> CardFile{};
    std::array<int16, 62> CardRank{};
    std::array<int32, 62> CardFamily{};
    std::array<int16, 17> RankIndex{};
    std::array<int32, 5> TrumpedBy{};
    std::array<int16, 27> CardsPerHand{};
    int16 HandsPerMatch = 10;
    int16 DeckSize = DeckCards;
};

// Built by ComputeLayout for the options. A hand moves two things, which the
// game keeps beside it: the human's row is re-centred and the deck placed by
// the seat after the starting one. HandX(0) and DeckX, DeckY here are their
// places before the first hand.
struct TableLayout {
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
    std::array<TableSpotRec, 4> TableSpot{}; // one per seat
    bool operator==(const TableLayout&) const = default;
};

// ---- Per seat and per pile -------------------------------------------------

// What a seat holds: its hand slots, the ids of its cards in slot order, and
// its name (unused for seat 0, which is always "Me").
struct SeatRec {
    std::array<CardRec, 16> Hand{};
    int16 HandCount = 0;
    std::array<int16, 16> HandIds{};
    std::string_view PlayerName;
};

// A pile of taken tricks: its records and the ids beside them. With
// partnerships piles 0 and 1 take the tricks of the two sides.
struct PileRec {
    std::array<CardRec, 62> Pile{};
    int16 PileCount = 0;
    std::array<int16, 62> TakenIds{};
    int16 TakenCount = 0;
};

// A card that reached the table, and who played it. Every seat sees it land.
struct PlayRec {
    int16 Seat = 0;
    int16 Card = 0;
};
// Every card of the largest hand: four players of ten cards.
inline constexpr int MaxHandPlays = 40;
using HandPlays = std::array<PlayRec, MaxHandPlays>;

// ---- The game ---------------------------------------------------------------

struct GameData {
    explicit GameData(const PlayOptions& options = {});

    Services Svc;

    // Options chosen before play.
    const int16 PlayerCount;
    const bool Partnerships;
    const bool SlowAnimation;
    const std::string_view Resolution;
    const int16 ScreenWidth;
    const int16 ScreenHeight;
    const bool FullScreen;
    const bool UseVidMem;
    const std::string_view PakFileName;
    const SeatLevels Levels;

    const CardTables Cards;
    const TableLayout Layout;

    int16 HandNo = 0;

    // Seats.
    std::array<SeatRec, 4> Seat{};
    int16 TurnSeat = 0;
    int16 StartSeat = 0;
    bool StartSeatChosen = false;
    std::array<int16, 5> PlayOrder{};
    bool HumanToPlay = false;

    // Card records and the plain id lists beside them.
    std::array<CardRec, 62> Deck{};
    int16 DeckTop = 0;
    std::array<int16, 62> ShuffleDrawn{};
    TableCards Table{};
    int16 TableCount = 0;
    std::array<int16, 36> TableIds{};
    int16 TableIdCount = 0;
    std::array<PileRec, 4> Piles{};
    // The cards of this hand in the order they reached the table.
    HandPlays Plays{};
    int16 PlayCount = 0;

    // What a hand moves of the layout: the start of the human's row (HandX(0)
    // centred for the cards of the hand) and the deck pile's place.
    int16 HumanRowX = 0;
    int16 DeckX = 0, DeckY = 0;
    // Whether a card lies on the table spot; only spots 0..3 have a place.
    std::array<bool, 31> TableSpotUsed{};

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

    // Results: by pile, and the score sheet's columns (We and They with
    // partnerships, else one per seat).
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
    // The keys held in the previous frame, by scan code, and the button: a
    // key acts on the frame it goes down.
    std::bitset<256> KeysBefore;
    bool ButtonBefore = false;
    // The keys and rules shown over the table (F1). The help holds the game
    // as P does; HelpHolds says the help, not P, made the pause.
    bool HelpShown = false;
    bool HelpHolds = false;
    // The click that closed the help acts no further until it is released.
    bool ClickSwallowed = false;
    // The sound switch (M); the run keeps the mixer and the settings in step.
    bool SoundOn = true;
    // A first Ctrl+N asks; a second one before the time runs out confirms.
    bool NewMatchAsked = false;
    std::uint32_t NewMatchAskedAt = 0;
};

} // namespace corvane
