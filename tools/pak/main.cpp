/*
 * Runs the tool on the arguments after the program name; its result is the exit code.
 */
#include "tools/pak/PakTool.h"

#include <iostream>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return static_cast<int>(corvane::RunPakTool(args, std::cout, std::cerr));
}
