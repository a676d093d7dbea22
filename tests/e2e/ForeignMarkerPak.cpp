// Writes the game's archive from a resource tree with one more marker entry
// at the end, so that an end-to-end test can hand the game an archive the
// unpacker must reject only after everything else has been written out.
//
// usage: corvane-e2e-marker-pak OUT TREE MARKER

#include "resources/PakWriter.h"
#include "tools/pak/ResTreeArchive.h"

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: corvane-e2e-marker-pak OUT TREE MARKER\n";
        return 2;
    }
    corvane::PakWriter writer;
    if (auto r = corvane::AddResTree(argv[2], writer, std::cerr); !r.Ok()) {
        std::cerr << r.Reason << '\n';
        return 1;
    }
    if (auto r = writer.Add(argv[3], {}); !r.Ok()) {
        std::cerr << r.Reason << '\n';
        return 1;
    }
    if (auto r = writer.Write(argv[1]); !r.Ok()) {
        std::cerr << r.Reason << '\n';
        return 1;
    }
    return 0;
}
