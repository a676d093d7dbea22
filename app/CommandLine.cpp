/*
 * Splits the command line in a single pass: the program's own options go into a CommandLine, while
 * Qt's are packed together at the front of argv. Fail and Answer act only while the action is
 * still Run, so the first decisive argument stands. AnswerCommandLine then turns that action into
 * text and an exit status.
 */
#include "app/CommandLine.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifndef CORVANE_VERSION
#error "CORVANE_VERSION names the program's version"
#endif

namespace corvane {
namespace {

// The options of Qt's QGuiApplication and QApplication that the dialog
// honours, each as "-name" or "--name" as Qt reads them.
struct QtOption {
    std::string_view Name;
    // Whether the argument after the option is its value, to be kept along with it.
    bool TakesValue;
};
constexpr std::array<QtOption, 4> QtOptions = {{
    {"display", true},
    {"platform", true},
    {"style", true},
    {"reverse", false},
}};

// "display" for "-display" and "--display"; empty for anything else.
std::string_view DashedName(std::string_view arg)
{
    // The double dash is tested first, since "--style" also starts with a single one and would
    // keep its second dash.
    if (arg.starts_with("--"))
        arg.remove_prefix(2);
    else if (arg.starts_with("-"))
        arg.remove_prefix(1);
    else
        return {};
    return arg;
}

// Matches the whole name, so "-style=NAME" is not found here and needs IsInlineStyle. The pointer
// leads into the constant table and stays valid.
const QtOption* FindQtOption(std::string_view arg)
{
    const std::string_view name = DashedName(arg);
    for (const QtOption& option : QtOptions)
        if (!name.empty() && name == option.Name)
            return &option;
    return nullptr;
}

// Qt also reads the style as "-style=NAME".
bool IsInlineStyle(std::string_view arg) { return DashedName(arg).starts_with("style="); }

void Fail(CommandLine& line, std::string problem)
{
    // Later problems are dropped: "--help --fast" still shows the help, while "--fast --help" is a
    // usage error about "--fast".
    if (line.Action != CommandAction::Run)
        return;
    line.Action = CommandAction::Usage;
    line.Problem = std::move(problem);
}

void Answer(CommandLine& line, CommandAction action)
{
    if (line.Action == CommandAction::Run)
        line.Action = action;
}

// Writes text to a stream; false when it could not be written whole.
bool Write(std::FILE* stream, const std::string& text)
{
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    // A short text may sit in the stream's buffer, so a full or closed output can first show at
    // the flush. The flush stands first in the condition so that it runs even after a short write.
    return std::fflush(stream) == 0 && written;
}

} // namespace

CommandLine ReadCommandLine(int& argc, char** argv)
{
    CommandLine line;
    // The next free place in argv, after the program's name if there is one. It never passes the
    // argument being read, so packing in place overwrites nothing still unread.
    int kept = argc > 0 ? 1 : 0;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded) {
            // The program takes no operands, so anything after "--" is an error, even a known
            // option.
            Fail(line, "unexpected argument '" + std::string(arg) + "'");
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            Answer(line, CommandAction::Help);
        } else if (arg == "--version") {
            Answer(line, CommandAction::Version);
        } else if (arg == "--verbose") {
            line.Verbose = true;
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (IsInlineStyle(arg)) {
            argv[kept++] = argv[i];
        } else if (const QtOption* option = FindQtOption(arg)) {
            argv[kept++] = argv[i];
            if (!option->TakesValue)
                continue;
            // The option was the last argument, so there is no value to read.
            if (i + 1 >= argc) {
                Fail(line, "option '" + std::string(arg) + "' needs a value");
                continue;
            }
            // The next argument is taken as the value whatever it looks like: in "-style --help"
            // the style is "--help" and no help is shown. Advancing i keeps the loop from reading
            // it again as an option.
            argv[kept++] = argv[++i];
            // Only the platform and the display are also recorded for the program's own use; if
            // one is repeated, the last value stays.
            if (option->Name == "platform")
                line.QtPlatform = argv[i];
            else if (option->Name == "display")
                line.QtDisplay = argv[i];
        } else if (arg.size() > 1 && arg.starts_with("-")) {
            Fail(line, "unknown option '" + std::string(arg) + "'");
        } else {
            // An empty argument and a lone "-" end up here too, as neither names an option.
            Fail(line, "unexpected argument '" + std::string(arg) + "'");
        }
    }
    argc = kept;
    // argv may be null when argc is 0. Otherwise the end mark has to move down, or readers that
    // stop at the null would run into leftover arguments.
    if (argv != nullptr)
        argv[argc] = nullptr;
    return line;
}

std::string HelpText()
{
    return "Usage: corvane [OPTION]...\n"
           "A trick-taking card game against two or three computer players. The options\n"
           "dialog comes first; Enter starts the game, Escape leaves.\n"
           "\n"
           "  -h, --help        show this help and exit\n"
           "      --version     show the version and exit\n"
           "      --verbose     print the display path and each step of the start, with\n"
           "                    the monotonic clock in milliseconds, on standard error\n"
           "\n"
           "Options of the dialog's toolkit (Qt), passed on to it:\n"
           "  -display NAME     the X display the dialog opens on\n"
           "  -platform NAME    the dialog's display system: xcb (X11) or wayland; the game\n"
           "                    follows the one the dialog runs on\n"
           "  -style NAME       the dialog's widget style\n"
           "  -reverse          the dialog laid out from right to left\n"
           "\n"
           "Exit status: 0 when the game or the dialog is left, 1 when the game cannot\n"
           "start or a failure ends it (no display, a damaged archive), 2 for a wrong\n"
           "command line.\n"
           "The keys in play are listed in corvane(6) and on the dialog's Keys page.\n";
}

std::string VersionText() { return std::string("corvane ") + CORVANE_VERSION + "\n"; }

std::string UsageErrorText(std::string_view problem)
{
    return "corvane: " + std::string(problem) + "\nTry 'corvane --help' for more information.\n";
}

int AnswerCommandLine(const CommandLine& line)
{
    switch (line.Action) {
    case CommandAction::Help:
    case CommandAction::Version:
        // A closed or full standard output is a failure, as for any program.
        if (!Write(stdout, line.Action == CommandAction::Help ? HelpText() : VersionText())) {
            // Saved before the next library call can change it; EIO stands in when no cause was
            // set.
            const int error = errno;
            std::fprintf(stderr, "corvane: write error: %s\n", std::strerror(error != 0 ? error : EIO));
            return 1;
        }
        return 0;
    case CommandAction::Usage:
        // The result is ignored, as a failing standard error leaves nowhere to report it; the
        // status is the same either way.
        Write(stderr, UsageErrorText(line.Problem));
        return UsageStatus;
    case CommandAction::Run:
        // Run prints nothing and gives 0 just as an answered --help does, so a caller must look at
        // Action to tell them apart.
        break;
    }
    return 0;
}

} // namespace corvane
