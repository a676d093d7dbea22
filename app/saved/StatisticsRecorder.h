#pragma once
// Adds each hand and match of the running game to the statistics file.

#include "app/saved/StatisticsFile.h"

#include <iostream>
#include <string>
#include <string_view>

namespace corvane {

class StatisticsRecorder {
public:
    // level names the computer players' level, a part of the way of playing.
    explicit StatisticsRecorder(StatisticsFile file = StatisticsFile(), std::string_view level = DefaultLevel,
                                std::ostream& report = std::cerr);

    // Right after a hand's result is written (the score sheet of the hand):
    // reads the file again, so another running game's counts are kept, adds
    // the hand (and the match, after its last hand) and replaces the file.
    void HandEnded(const GameData& g);

    // The match in play is left: a new match is started, or the program ends
    // in the middle of one. It stays counted as unfinished.
    void MatchLeftUnfinished(const GameData& g);

    const StatisticsFile& File() const { return file_; }

private:
    StatisticsFile file_;
    std::string level_;
    std::ostream* report_;
    bool matchOpen_ = false;
};

} // namespace corvane
