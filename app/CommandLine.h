#pragma once
// The program's command line, read before anything opens a display: its own
// options (--help, --version, --verbose) are taken out, the options the
// dialog's toolkit takes (Qt's -display, -platform, -style, -reverse) stay
// for it, and anything else is a usage error.

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

enum class CommandAction : std::uint8_t { Run, Help, Version, Usage };

struct CommandLine {
    CommandAction Action = CommandAction::Run;
    bool Verbose = false;
    // For Usage: what was wrong, e.g. "unknown option '--fast'".
    std::string Problem;
    // Qt's -platform and -display as given, empty when not given.
    std::string QtPlatform;
    std::string QtDisplay;
};

// Reads argv[1..argc) and takes the program's own options out of it, so that
// argv keeps argv[0] and Qt's options in their order (argv[argc] is null).
// The first problem or the first --help or --version decides the action.
CommandLine ReadCommandLine(int& argc, char** argv);

// What --help prints: the usage and every option.
std::string HelpText();
// What --version prints: "corvane 1.x.y".
std::string VersionText();
// The two lines of a usage error.
std::string UsageErrorText(std::string_view problem);

// The exit status of a wrong command line.
inline constexpr int UsageStatus = 2;

// Prints the answer to --help, --version or a usage error (on stdout, stdout
// and stderr) and returns the exit status: 0, 0 or 2.
int AnswerCommandLine(const CommandLine& line);

} // namespace corvane
