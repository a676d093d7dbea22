/*
 * Runs ReadCommandLine on argument lists built in memory and compares the action, the flags, the
 * Qt values and the argv it leaves behind with tables of expected results. ReadArgs stands between
 * the reading tests and the function: it lays the words out as main would get them and copies back
 * what remains. The later tests check the version, error and help texts, then that
 * AnswerCommandLine writes each to the right stream and returns the right status.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

// Left holds copies of the words, so a Read stays usable after the strings argv pointed into are
// gone.
struct Read {
    CommandLine Line;
    std::vector<std::string> Left; // argv after reading, argv[0] included
    bool Terminated = false;       // argv[argc] is null
};

Read ReadArgs(std::vector<std::string> args)
{
    // The insertion comes before any pointer is taken, because it moves the strings and would
    // leave earlier data() pointers dangling.
    args.insert(args.begin(), "corvane");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    // The closing null is not part of argc, which is counted from args, just as main receives it.
    argv.push_back(nullptr);
    int argc = static_cast<int>(args.size());
    Read read;
    read.Line = ReadCommandLine(argc, argv.data());
    // The call lowers argc by each word it takes, so this loop sees only what is left:
    // {"--verbose"} goes in with argc 2 and must come back with 1.
    for (int i = 0; i < argc; ++i)
        read.Left.emplace_back(argv[static_cast<std::size_t>(i)]);
    // argv keeps its full length, so the slot at the lowered argc still exists; the null must have
    // moved down with the words.
    read.Terminated = argv[static_cast<std::size_t>(argc)] == nullptr;
    return read;
}

TEST(CommandLine, OwnOptionsAreTakenAndQtsStayInTheirOrder)
{
    struct Case {
        std::vector<std::string> Args;
        CommandAction Action;
        bool Verbose;
        std::vector<std::string> Left;
        std::string QtPlatform;
        std::string QtDisplay;
    };
    for (const Case& c : {
             // The rows with several words show the rules at work: the first of --version and
             // --help decides, and --verbose is taken from between Qt's options while these close
             // up and keep their spelling, with one dash or two.
             Case{{}, CommandAction::Run, false, {}, "", ""},
             Case{{"--verbose"}, CommandAction::Run, true, {}, "", ""},
             Case{{"--help"}, CommandAction::Help, false, {}, "", ""},
             Case{{"-h"}, CommandAction::Help, false, {}, "", ""},
             Case{{"--version"}, CommandAction::Version, false, {}, "", ""},
             Case{{"--version", "--help"}, CommandAction::Version, false, {}, "", ""},
             Case{{"-display", ":3", "--verbose", "-platform", "xcb"},
                  CommandAction::Run, true, {"-display", ":3", "-platform", "xcb"}, "xcb", ":3"},
             Case{{"--platform", "wayland", "-reverse", "-style=Fusion", "--style", "Windows"},
                  CommandAction::Run, false, {"--platform", "wayland", "-reverse", "-style=Fusion", "--style", "Windows"},
                  "wayland", ""},
             // A value is the next word, whatever it looks like.
             Case{{"-display", "--verbose"}, CommandAction::Run, false, {"-display", "--verbose"}, "", "--verbose"},
             Case{{"--"}, CommandAction::Run, false, {}, "", ""},
         }) {
        std::string shown;
        for (const std::string& arg : c.Args)
            shown += arg + " ";
        SCOPED_TRACE(shown);
        const Read read = ReadArgs(c.Args);
        EXPECT_EQ(read.Line.Action, c.Action);
        EXPECT_EQ(read.Line.Verbose, c.Verbose);
        std::vector<std::string> left = c.Left;
        // The table leaves the program name out of Left, and it is put back here because ReadArgs
        // returns argv[0] as well.
        left.insert(left.begin(), "corvane");
        EXPECT_EQ(read.Left, left);
        EXPECT_TRUE(read.Terminated);
        EXPECT_EQ(read.Line.QtPlatform, c.QtPlatform);
        EXPECT_EQ(read.Line.QtDisplay, c.QtDisplay);
    }
}

TEST(CommandLine, TheFirstWrongWordIsAUsageErrorThatNamesIt)
{
    struct Case {
        std::vector<std::string> Args;
        std::string Problem;
    };
    // After "--" every word is an argument, so even --help is refused there as an unexpected one.
    for (const Case& c : {
             Case{{"--fast"}, "unknown option '--fast'"},
             Case{{"-v"}, "unknown option '-v'"},
             Case{{"--verbose=1"}, "unknown option '--verbose=1'"},
             Case{{"-help"}, "unknown option '-help'"},
             Case{{"-geometry", "800x600"}, "unknown option '-geometry'"},
             Case{{"four"}, "unexpected argument 'four'"},
             Case{{"-"}, "unexpected argument '-'"},
             Case{{"--", "--help"}, "unexpected argument '--help'"},
             Case{{"-display"}, "option '-display' needs a value"},
             Case{{"--verbose", "--platform"}, "option '--platform' needs a value"},
             Case{{"--bad", "--worse"}, "unknown option '--bad'"},
             // Whichever comes first decides.
             Case{{"--bad", "--help"}, "unknown option '--bad'"},
         }) {
        // front() needs at least one word in each row of this table.
        SCOPED_TRACE(c.Args.front());
        const Read read = ReadArgs(c.Args);
        EXPECT_EQ(read.Line.Action, CommandAction::Usage);
        EXPECT_EQ(read.Line.Problem, c.Problem);
        EXPECT_TRUE(read.Terminated);
    }
    // The last row turned round: --help is read first, so the wrong word after it no longer
    // matters.
    EXPECT_EQ(ReadArgs({"--help", "--bad"}).Line.Action, CommandAction::Help);
}

TEST(CommandLine, TheAnswersReadAsLinuxProgramsWriteThem)
{
    EXPECT_EQ(VersionText(), std::string("corvane ") + CORVANE_TEST_VERSION + "\n");
    EXPECT_EQ(UsageErrorText("unknown option '--fast'"),
              "corvane: unknown option '--fast'\nTry 'corvane --help' for more information.\n");

    const std::string help = HelpText();
    EXPECT_TRUE(help.starts_with("Usage: corvane [OPTION]...\n"));
    for (const char* option : {"-h, --help", "--version", "--verbose", "-display NAME", "-platform NAME",
                               "-style NAME", "-reverse", "Exit status"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    std::size_t start = 0;
    while (start < help.size()) {
        const std::size_t end = help.find('\n', start);
        // This has to stop the test, since npos + 1 wraps to 0 and the loop would start over
        // without end.
        ASSERT_NE(end, std::string::npos) << "the help ends with a line break";
        EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
        start = end + 1;
    }
}

TEST(CommandLine, AnswersGoToTheirStreamWithTheirStatus)
{
    struct Case {
        CommandAction Action;
        int Status;
        std::string Out;
        std::string Err;
    };
    CommandLine usage;
    usage.Action = CommandAction::Usage;
    usage.Problem = "unknown option '--fast'";
    for (const Case& c : {
             Case{CommandAction::Help, 0, HelpText(), ""},
             Case{CommandAction::Version, 0, VersionText(), ""},
             Case{CommandAction::Usage, UsageStatus, "", UsageErrorText(usage.Problem)},
         }) {
        // Each row starts from the usage error, so Help and Version carry its Problem too and must
        // not print it.
        CommandLine line = usage;
        line.Action = c.Action;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = AnswerCommandLine(line);
        // Both captures end before the next row begins, as GoogleTest allows one capture of a
        // stream at a time.
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.Status);
        EXPECT_EQ(out, c.Out);
        EXPECT_EQ(err, c.Err);
    }
}

} // namespace
} // namespace corvane
