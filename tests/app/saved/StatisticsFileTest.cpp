// The statistics file: what is written is read back; a damaged file is kept
// aside, reported and begun afresh; and a crash between the write of the new
// file and its rename leaves the old file whole.

#include "SavedTestSupport.h"

#include "app/saved/StatisticsFile.h"
#include "tests/support/PrivateHome.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane {
namespace {

namespace fs = std::filesystem;
using test::Lines;
using test::ReadFile;
using test::WriteFile;

// Counts that agree with one another, as the damage cases change one value and rely on the rest
// being right. With seed 0: 2 won, 3 lost and 1 unfinished make 6 played, 10 * 6 - 4 = 56 hands
// and 55 * 5 + 30 = 305 tricks. The current run 1 is within the longest 2, which is within the 2
// wins, and the best margin 18 is above the worst, -12. Another seed changes the wins and what
// follows from them, so that rows differ.
WayStatistics SomeCounts(std::int32_t seed)
{
    WayStatistics w;
    w.MatchesWon = 2 + seed;
    w.MatchesLost = 3;
    w.MatchesUnfinished = 1;
    w.MatchesPlayed = w.MatchesWon + w.MatchesLost + w.MatchesUnfinished;
    w.HandsPlayed = 10 * w.MatchesPlayed - 4;
    w.HandsWon = 17;
    w.TricksPlayed = 55 * (w.MatchesPlayed - 1) + 30;
    w.TricksWon = 99 + seed;
    w.BestMatch = MatchScore{30, 12};
    w.WorstMatch = MatchScore{9, 21};
    w.CurrentRun = 1;
    w.LongestRun = 2;
    return w;
}

// Four ways that differ in players, partnerships or level, so a mix-up of rows shows when the
// tables are compared. The last has no finished match and so no best or worst one: six hands of a
// match left, 10 + 9 + 8 + 7 + 6 + 5 = 45 tricks.
StatisticsTable SomeTable()
{
    return {{{3, false, "book"}, SomeCounts(0)},
            {{4, true, "book"}, SomeCounts(1)},
            {{4, false, "expert"}, SomeCounts(2)},
            {{4, false, "book"}, WayStatistics{1, 0, 0, 1, 6, 2, 45, 12, {}, {}, 0, 0}}};
}

class StatisticsFileTest : public ::testing::Test {
protected:
    // Declared ahead of the file, so the private home stands before the file object is made and
    // goes after it.
    test::PrivateHome home;
    StatisticsFile file;
};

TEST_F(StatisticsFileTest, WhatIsSavedIsLoadedBack)
{
    EXPECT_EQ(file.Path(), home.Data() / "corvane" / "statistics.json");
    std::ostringstream report;
    // A missing file is a state of its own, apart from a damaged one. The one report stream serves
    // the whole test, so its check at the end also shows that this load said nothing.
    LoadedStatistics none = file.Load(report);
    EXPECT_EQ(none.State, StatisticsState::Missing);
    EXPECT_TRUE(none.Table.empty());

    ASSERT_TRUE(file.Save(SomeTable(), report));
    const LoadedStatistics loaded = file.Load(report);
    EXPECT_EQ(loaded.State, StatisticsState::Read);
    EXPECT_EQ(loaded.Table, SomeTable());
    EXPECT_EQ(report.str(), "");
    // The folder holds the one name: no half-way file of the save stays behind.
    EXPECT_EQ(test::Listing(file.Path().parent_path()), std::vector<std::string>{"statistics.json"});
}

// Name also becomes the end of the test's name, so it must be unique and made of letters and
// digits.
struct Damage {
    const char* Name;
    std::string Bytes;
};

// GoogleTest finds this by the type's namespace. Without it a failing case would be shown as the
// raw bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os)
{
    *os << d.Name;
}

// Changes the first place where from stands. A text not found is a failed check here, since a case
// left unchanged would test nothing; the text is then returned as it is, because replace at npos
// would throw.
std::string Changed(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A whole file of one way with its counts as written, a value changed.
std::string OneWay(const std::string& from, const std::string& to)
{
    return Changed(StatisticsText({{{4, false, "book"}, SomeCounts(0)}}), from, to);
}

// The fixture's home and file joined with a Damage value; GetParam gives each case its bytes.
class DamagedStatistics : public StatisticsFileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStatistics, AreKeptAsideReportedAndBegunAfresh)
{
    const std::string bytes = GetParam().Bytes;
    WriteFile(file.Path(), bytes);
    std::ostringstream report;
    const LoadedStatistics loaded = file.Load(report);
    EXPECT_EQ(loaded.State, StatisticsState::SetAside);
    EXPECT_TRUE(loaded.Table.empty());

    // Kept whole under another name beside it; the file's own name is free.
    EXPECT_FALSE(fs::exists(file.Path()));
    EXPECT_EQ(loaded.SetAsideAs.parent_path(), file.Path().parent_path());
    // rfind from position 0 can match at the start alone, so this asks whether the name begins so.
    EXPECT_EQ(loaded.SetAsideAs.filename().string().rfind("statistics.damaged-", 0), 0u) << loaded.SetAsideAs;
    EXPECT_EQ(ReadFile(loaded.SetAsideAs), bytes);
    // One line for the damage, naming both the file and where it went.
    const auto lines = Lines(report.str());
    ASSERT_EQ(lines.size(), 1u) << report.str();
    EXPECT_NE(lines[0].find(file.Path().string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(loaded.SetAsideAs.string()), std::string::npos) << lines[0];

    // The fresh statistics are written and read as any.
    ASSERT_TRUE(file.Save(SomeTable(), report));
    EXPECT_EQ(file.Load(report).Table, SomeTable());
}

// Most cases spoil one rule of a file otherwise whole, by the numbers of SomeCounts(0): 4 lost
// gives 2 + 4 + 1 = 7 against 6 played; 100 hands won is more than the 56 played; 56 points is one
// past the 55 tricks of a match; a worst match of 50 to 21 has margin 29, above the best's 18; 4e9
// does not fit 32 bits. Binary gives its length, as its zero bytes would end a plain literal.
// TooLarge adds blanks, which JSON allows, so its size alone is at fault.
INSTANTIATE_TEST_SUITE_P(
    Statistics, DamagedStatistics,
    ::testing::Values(
        Damage{"Empty", ""}, Damage{"NotJson", "played: 3\n"},
        Damage{"CutShort", StatisticsText(SomeTable()).substr(0, 200)},
        Damage{"Binary", std::string("\x89PNG\r\n\x1a\n\x00\x00\x00", 11)}, Damage{"AnArray", "[1, 2]"},
        Damage{"NoFormat", R"({"ways": []})"}, Damage{"LaterFormat", R"({"format": 2, "ways": []})"},
        Damage{"WaysNotAList", R"({"format": 1, "ways": {}})"},
        Damage{"WayNotAnObject", R"({"format": 1, "ways": [7]})"},
        Damage{"FivePlayers", OneWay("\"players\": 4", "\"players\": 5")},
        Damage{"PartnersOfThree",
               Changed(OneWay("\"players\": 4", "\"players\": 3"), "\"partnerships\": false", "\"partnerships\": true")},
        Damage{"NoLevel", OneWay("\"level\": \"book\"", "\"level\": \"\"")},
        Damage{"StrangeLevel", OneWay("\"level\": \"book\"", "\"level\": \"../x\"")},
        Damage{"NegativeCount", OneWay("\"hands_won\": 17", "\"hands_won\": -1")},
        Damage{"FractionalCount", OneWay("\"hands_won\": 17", "\"hands_won\": 1.5")},
        Damage{"CountAsText", OneWay("\"hands_won\": 17", "\"hands_won\": \"17\"")},
        Damage{"CountMissing", OneWay("\"hands_won\": 17,", "")},
        Damage{"HugeCount", OneWay("\"tricks_won\": 99", "\"tricks_won\": 4e9")},
        Damage{"PlayedIsNotTheSum", OneWay("\"matches_lost\": 3", "\"matches_lost\": 4")},
        Damage{"MoreHandsWonThanPlayed", OneWay("\"hands_won\": 17", "\"hands_won\": 100")},
        Damage{"RunLongerThanTheLongest", OneWay("\"current_run\": 1", "\"current_run\": 3")},
        Damage{"LongestLongerThanTheWins", OneWay("\"longest_run\": 2", "\"longest_run\": 5")},
        Damage{"NoBestMatch", OneWay("\"best_match\"", "\"other_match\"")},
        Damage{"PointsPastAMatch", OneWay("\"ours\": 30", "\"ours\": 56")},
        Damage{"BestWorseThanWorst", OneWay("\"ours\": 9", "\"ours\": 50")},
        Damage{"AWayTwice", Changed(StatisticsText({{{3, false, "book"}, {}}, {{3, false, "expert"}, {}}}),
                                    "\"expert\"", "\"book\"")},
        Damage{"TooLarge", StatisticsText(SomeTable()) + std::string(2 << 20, ' ')}),
    [](const auto& info) { return std::string(info.param.Name); });

// The loads follow at once, so a name made from the time alone could come out the same and the
// second file would take the first one's place.
TEST_F(StatisticsFileTest, TwoDamagedFilesInOneSecondAreBothKept)
{
    std::ostringstream report;
    WriteFile(file.Path(), "first");
    const fs::path first = file.Load(report).SetAsideAs;
    WriteFile(file.Path(), "second");
    const fs::path second = file.Load(report).SetAsideAs;
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadFile(first), "first");
    EXPECT_EQ(ReadFile(second), "second");
}

TEST_F(StatisticsFileTest, AFileThatCannotBeReadIsLeftAsItIs)
{
    // Reading a folder as a file fails whatever the rights of the user running the test.
    fs::create_directories(file.Path() / "inside"); // a folder where the file goes
    std::ostringstream report;
    const LoadedStatistics loaded = file.Load(report);
    EXPECT_EQ(loaded.State, StatisticsState::Unreadable);
    EXPECT_EQ(Lines(report.str()).size(), 1u) << report.str();
    EXPECT_TRUE(fs::is_directory(file.Path() / "inside"));
    EXPECT_EQ(test::Listing(file.Path().parent_path()), std::vector<std::string>{"statistics.json"});
}

TEST_F(StatisticsFileTest, ACrashBetweenTheWriteAndTheRenameLeavesTheOldFileWhole)
{
    std::ostringstream report;
    const StatisticsTable old = SomeTable();
    ASSERT_TRUE(file.Save(old, report));
    const std::string oldBytes = ReadFile(file.Path());

    // The added way is not yet in the table; a way listed twice would make the file a damaged one.
    StatisticsTable larger = old;
    larger.push_back({{3, false, "expert"}, SomeCounts(5)});
    // The child has its own copy of memory, so the hook it sets is not there in the parent, whose
    // later save runs through.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The new file is written whole; the process dies before the rename.
        file.BeforeRename = [] { ::raise(SIGKILL); };
        // SIGKILL cannot be caught and runs no destructors, so nothing is tidied up in the child,
        // the private home included.
        std::ostringstream quiet;
        file.Save(larger, quiet);
        ::_exit(3); // only if the hook never ran
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that got past the hook leaves with status 3 and fails here, so the checks below
    // cannot pass on a save that was never cut off.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer was not killed at the rename";

    EXPECT_EQ(ReadFile(file.Path()), oldBytes);
    const LoadedStatistics loaded = file.Load(report);
    EXPECT_EQ(loaded.State, StatisticsState::Read);
    EXPECT_EQ(loaded.Table, old);
    // The new file left over from the crash is no cause for a report.
    EXPECT_EQ(report.str(), "");

    // And the next write replaces it as ever.
    ASSERT_TRUE(file.Save(larger, report));
    EXPECT_EQ(file.Load(report).Table, larger);
}

} // namespace
} // namespace corvane
