#pragma once
// Reader of Quake II PAK archives whose entry data is scrambled bytewise. It
// holds the directory in memory and no open file between calls.
//
// An archive is outside input: every header and directory field is checked
// when the archive is opened, so no later call reads or allocates more than
// the file holds. A refused open leaves the object exactly as it was.

#include "io/ResourceResult.h"
#include "resources/PakFormat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

class zibPAK {
public:
    // scramble: PakScramble for the game's archives, PakNoScramble for plain ones.
    explicit zibPAK(std::uint8_t scramble = PakScramble) : scramble_(scramble) {}

    // On success FileLoaded() is PAKpath exactly as passed.
    ResourceResult OpenQ2Pak(const std::string& PAKpath);

    // The index of the last entry (count - 1); 0 while nothing is open.
    std::int32_t NumEntrys() const { return numEntrys_; }
    // The path of the archive opened last with success, or empty.
    const std::string& FileLoaded() const { return fileLoaded_; }

    // The whole 56-byte name field, padding kept. Empty for an index outside
    // 0..NumEntrys().
    std::string EntryName(std::int32_t id) const;
    std::int32_t EntryOffset(std::int32_t id) const;
    std::int32_t EntrySize(std::int32_t id) const;

    // Writes entry id, descrambled, to SaveToPath: exactly EntrySize(id) bytes,
    // an existing file cut to that length, never through a symbolic link.
    ResourceResult SaveFileFromPAK(std::int32_t id, const std::string& SaveToPath) const;

    // Entry id, descrambled, into out (exactly EntrySize(id) bytes).
    ResourceResult ReadEntry(std::int32_t id, std::vector<std::uint8_t>& out) const;

private:
    const PakDirEntry* Entry(std::int32_t id) const;

    std::uint8_t scramble_;
    PakHeader header_;
    std::int32_t numEntrys_ = 0;
    std::vector<PakDirEntry> directory_;
    std::string fileLoaded_;
};

} // namespace corvane
