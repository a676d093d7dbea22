// corvane-trace-check FILE: replays a corvane-sim trace; exit 0 when it is
// consistent, 1 with the first faulty line otherwise.

#include "TraceReplay.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: corvane-trace-check FILE\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "corvane-trace-check: cannot read " << argv[1] << '\n';
        return 1;
    }
    corvane::test::ReplayCounts counts;
    const std::string why = corvane::test::ReplayTrace(in, counts);
    if (!why.empty()) {
        std::cerr << argv[1] << ": " << why << '\n';
        return 1;
    }
    std::cout << counts.Matches << " matches, " << counts.Hands << " hands, " << counts.Tricks << " tricks, "
              << counts.Plays << " plays, " << counts.Sorts << " sorts replayed\n";
    return counts.Matches > 0 ? 0 : 1;
}
