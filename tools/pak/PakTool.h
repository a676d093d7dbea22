#pragma once
// corvane-pak: list, extract and create PAK archives. The whole tool is this
// function, so tests run it without a process of its own.

#include <iosfwd>
#include <string>
#include <vector>

namespace corvane {

enum class PakToolExit : int {
    Ok = 0,
    Failed = 1,   // bad archive, missing entry, unreadable tree
    BadUsage = 2, // unknown command, option or argument count
};

// args: the command line without the program name.
PakToolExit RunPakTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace corvane
