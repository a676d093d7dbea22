#pragma once
// An archive built from a folder laid out as the unpacked resource tree: the
// files of fntFonts/, Sounds/, Bitmaps/ and Royal/ get their folder's prefix,
// and the two marker entries come first. Entries are sorted by folder (in the
// order the unpacker creates them) and then by name, so the same tree always
// gives the same archive.

#include "io/ResourceResult.h"
#include "resources/PakWriter.h"

#include <filesystem>
#include <iosfwd>

namespace corvane {

// Anything else in the tree (other folders, files at the top, subfolders) is
// skipped with a line on warnings.
ResourceResult AddResTree(const std::filesystem::path& tree, PakWriter& writer, std::ostream& warnings);

} // namespace corvane
