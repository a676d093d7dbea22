#pragma once
// The statistics file, $XDG_DATA_HOME/corvane/statistics.json. It is only
// ever replaced whole: a new file is written beside it and renamed over it,
// so a crash leaves the old file or the new one, never a part of either.
// A damaged file is kept aside under another name and new statistics begun.

#include "app/saved/Statistics.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace corvane {

enum class StatisticsState {
    Read,       // the file held statistics
    Missing,    // none yet
    SetAside,   // it was damaged and is kept as SetAsideAs
    Unreadable, // it is there but cannot be read; leave it be
};

struct LoadedStatistics {
    StatisticsTable Table;
    StatisticsState State = StatisticsState::Missing;
    std::filesystem::path SetAsideAs;
};

class StatisticsFile {
public:
    static std::filesystem::path DefaultPath();

    explicit StatisticsFile(std::filesystem::path path = DefaultPath());

    const std::filesystem::path& Path() const { return path_; }

    // A damaged file is renamed statistics.damaged-<time> (one line on
    // report) and an empty table given; so is an unreadable one, untouched.
    LoadedStatistics Load(std::ostream& report) const;

    // Replaces the file with table. False, with one line on report, when it
    // cannot; the old file is then as it was.
    bool Save(const StatisticsTable& table, std::ostream& report) const;

    // Run between the write of the new file and its rename over the old one:
    // a test ends the process there.
    std::function<void()> BeforeRename;

private:
    std::filesystem::path path_;
};

// The file's text and back. Parsing gives nothing, and why, for anything
// this game would not have written.
std::string StatisticsText(const StatisticsTable& table);
std::optional<StatisticsTable> ParseStatistics(std::string_view text, std::string& why);

} // namespace corvane
