#pragma once
// Small positions for the rule and computer-player tests, with cards written
// as text: "C9" is the C of rank 9, "H15 S16" a list.

#include "CardText.h"
#include "game/GameData.h"

#include <memory>
#include <string_view>
#include <vector>

namespace corvane::test {


// A position as one seat sees it.
struct Position {
    std::string_view Table;          // cards on the table, the led card first
    std::string_view Hand;           // the seat's cards, slot order
    std::string_view Piles = "";     // tricks taken earlier, spread over the four piles
    std::string_view Undealt = "D2"; // the card left in the deck
    int16 Players = 4;
};

// A fresh game in hand 1; heap-held, it is large.
std::unique_ptr<GameData> NewGame(int16 players = 4, bool partnerships = false);

// Puts the position on the board for the given seat of a game made for the
// position's players; the human's hand (seat 0) gets records laid out 33
// pixels apart at (155, 420).
void SetUp(GameData& g, const Position& p, int16 seat);

void SetTable(GameData& g, std::string_view cards);
void SetHandIds(GameData& g, int16 seat, std::string_view cards);
void SetHumanHand(GameData& g, std::string_view cards);

} // namespace corvane::test
