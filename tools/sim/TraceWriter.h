#pragma once
// One JSON object per line for each event of a simulated match.

#include "game/GameData.h"

#include <ostream>

namespace corvane::sim {

class TraceWriter {
public:
    explicit TraceWriter(std::ostream& out) : out_(out) {}

    // After NewHand: the deal about to start.
    void Hand(const GameData& g, int match);
    // A card leaving seat's hand slot for the table.
    void Play(const GameData& g, int16 seat, int16 slot);
    // The trick just decided.
    void Trick(const GameData& g);
    // The human's hand just sorted.
    void Sort(const GameData& g);
    void HandResult(const GameData& g);
    void MatchResult(const GameData& g);

private:
    template <class Fn>
    void List(int count, Fn idAt);
    void Ints(const std::array<int16, 4>& values);
    void Text(std::string_view text);

    std::ostream& out_;
};

} // namespace corvane::sim
