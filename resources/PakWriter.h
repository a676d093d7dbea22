#pragma once
// Builds a PAK archive: header, the entries' data in the order they were
// added, then the directory. The same entries always give the same bytes.

#include "io/ResourceResult.h"
#include "resources/PakFormat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

class PakWriter {
public:
    // Refuses an empty name, a name longer than the 56-byte field, or one
    // holding a NUL byte; the archive stays as it was.
    ResourceResult Add(std::string name, std::vector<std::uint8_t> data);

    std::size_t Count() const { return entries_.size(); }

    // The archive's bytes, data scrambled with scramble. Fails when the archive
    // would not fit the format's 32-bit offsets.
    ResourceResult Build(std::vector<std::uint8_t>& out, std::uint8_t scramble = PakScramble) const;

    // Build, then write path through a temporary file renamed into place, so a
    // failed write never leaves a partial archive under path.
    ResourceResult Write(const std::string& path, std::uint8_t scramble = PakScramble) const;

private:
    struct Entry {
        std::string Name;
        std::vector<std::uint8_t> Data;
    };
    std::vector<Entry> entries_;
};

} // namespace corvane
