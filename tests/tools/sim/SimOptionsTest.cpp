/*
 * Runs command lines through ParseSimOptions and checks the status, the option values and the
 * defaults. Parse puts the program name in front, so the tests list just the arguments. Good lines
 * have to come back as Ok with the expected fields, bad ones as Bad with an error text, and a call
 * for help as Help.
 */
#include "tools/sim/SimOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane::sim {
namespace {

ParseResult Parse(std::vector<const char*> args, SimOptions& out)
{
    args.insert(args.begin(), "corvane-sim");
    return ParseSimOptions(static_cast<int>(args.size()), args.data(), out);
}

// Sets many options in one call, with the seed at 4294967295, the largest 32-bit unsigned value.
// Partnerships is left out because it is refused with three players.
TEST(SimOptions, EveryOption)
{
    SimOptions o;
    const ParseResult r = Parse({"--seed", "4294967295", "--matches", "7", "--players", "3", "--slow",
                                 "--ms-per-frame", "1000", "--sort", "--trace", "t.jsonl"},
                                o);
    ASSERT_EQ(r.Status, ParseStatus::Ok) << r.Error;
    EXPECT_EQ(o.Seed, 4294967295u);
    EXPECT_EQ(o.Matches, 7);
    EXPECT_EQ(o.Players, 3);
    EXPECT_TRUE(o.Slow);
    EXPECT_EQ(o.MsPerFrame, 1000u);
    EXPECT_TRUE(o.Sort);
    EXPECT_EQ(o.TraceFile, "t.jsonl");
    EXPECT_FALSE(o.Partnerships);

    // 0 is a valid seed, and the options not given show their defaults.
    SimOptions d;
    ASSERT_EQ(Parse({"--seed", "0", "--partnerships"}, d).Status, ParseStatus::Ok);
    EXPECT_EQ(d.Matches, 1);
    EXPECT_EQ(d.Players, 4);
    EXPECT_TRUE(d.Partnerships);
    EXPECT_EQ(d.MsPerFrame, 16u);
    EXPECT_TRUE(d.TraceFile.empty());
}

TEST(SimOptions, FramesOptions)
{
    SimOptions o;
    const ParseResult r = Parse({"--seed", "1", "--frames-dir", "out", "--every", "25", "--pak", "x.pak"}, o);
    ASSERT_EQ(r.Status, ParseStatus::Ok) << r.Error;
    EXPECT_EQ(o.FramesDir, "out");
    EXPECT_EQ(o.Every, 25);
    EXPECT_EQ(o.PakFile, "x.pak");

    SimOptions d;
    ASSERT_EQ(Parse({"--seed", "1", "--frames-dir", "out"}, d).Status, ParseStatus::Ok);
    EXPECT_EQ(d.Every, 1) << "every frame unless told otherwise";
    EXPECT_TRUE(d.PakFile.empty());

    SimOptions plain;
    ASSERT_EQ(Parse({"--seed", "1"}, plain).Status, ParseStatus::Ok);
    EXPECT_TRUE(plain.FramesDir.empty()) << "no frames are drawn unless asked for";
}

// Levels go by seat, in the order of the list, and a seat not named stays at Book: with three
// players "book,expert,expert" fills seats 0 to 2 and leaves seat 3 at Book.
TEST(SimOptions, Levels)
{
    constexpr auto B = OpponentLevel::Book;
    constexpr auto E = OpponentLevel::Expert;
    struct Case {
        std::vector<const char*> Args;
        SeatLevels Levels;
    };
    const std::vector<Case> cases = {
        {{"--seed", "1"}, {B, B, B, B}},
        {{"--seed", "1", "--levels", "expert,book,book,expert"}, {E, B, B, E}},
        {{"--seed", "1", "--players", "3", "--levels", "book,expert,expert"}, {B, E, E, B}},
        {{"--seed", "1", "--levels", "book,book,book,book", "--partnerships"}, {B, B, B, B}},
    };
    for (const Case& c : cases) {
        SimOptions o;
        const ParseResult r = Parse(c.Args, o);
        ASSERT_EQ(r.Status, ParseStatus::Ok) << r.Error;
        EXPECT_EQ(o.Levels, c.Levels) << c.Args.back();
    }
}

TEST(SimOptions, BadOptions)
{
    // Covers a missing seed, a missing or empty value, a number out of range or with other
    // characters in it, an unknown option, a stray word, --every or --pak without --frames-dir,
    // partnerships with three players, and a level list of the wrong length or with an unknown or
    // empty name. 4294967296 is one above the largest seed.
    const std::vector<std::vector<const char*>> bad = {
        {},
        {"--matches", "3"},
        {"--seed"},
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--seed", "12x"},
        {"--seed", "1", "--matches", "0"},
        {"--seed", "1", "--players", "2"},
        {"--seed", "1", "--players", "5"},
        {"--seed", "1", "--players", "3", "--partnerships"},
        {"--seed", "1", "--ms-per-frame", "0"},
        {"--seed", "1", "--trace"},
        {"--seed", "1", "--fast"},
        {"--seed", "1", "extra"},
        {"--seed", "1", "--frames-dir"},
        {"--seed", "1", "--frames-dir", ""},
        {"--seed", "1", "--frames-dir", "out", "--every", "0"},
        {"--seed", "1", "--frames-dir", "out", "--every", "x"},
        {"--seed", "1", "--frames-dir", "out", "--pak", ""},
        {"--seed", "1", "--every", "10"},
        {"--seed", "1", "--pak", "x.pak"},
        {"--seed", "1", "--levels"},
        {"--seed", "1", "--levels", "expert,book,book"},
        {"--seed", "1", "--players", "3", "--levels", "expert,book,book,book"},
        {"--seed", "1", "--levels", "expert,book,book,master"},
        {"--seed", "1", "--levels", "expert,,book,book"},
        {"--seed", "1", "--levels", "expert,book,book,book,"},
    };
    for (const auto& args : bad) {
        SimOptions o;
        const ParseResult r = Parse(args, o);
        // back() on an empty list is undefined, hence the separate text for the case with no
        // arguments.
        EXPECT_EQ(r.Status, ParseStatus::Bad) << (args.empty() ? "(none)" : args.back());
        EXPECT_FALSE(r.Error.empty());
    }
    // Help is answered even though no seed is given, which is Bad otherwise.
    SimOptions o;
    EXPECT_EQ(Parse({"--help"}, o).Status, ParseStatus::Help);
}

} // namespace
} // namespace corvane::sim
