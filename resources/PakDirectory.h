#pragma once
// Checking and decoding the header and directory of a PAK archive held in
// memory. Shared by the reader and its tests of bad archives.

#include "io/ResourceResult.h"
#include "resources/PakFormat.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace corvane {

// header: the first PakHeaderSize bytes; fileSize: the whole archive's length.
// A directory of more than PakMaxEntries records is refused.
ResourceResult ParsePakHeader(std::span<const std::uint8_t> header, std::int64_t fileSize, const std::string& path,
                              PakHeader& out);

// directory: header.DirLength bytes read from header.DirOffset. Entries whose
// sizes add up to more than fileSize are refused.
ResourceResult ParsePakDirectory(std::span<const std::uint8_t> directory, std::int64_t fileSize,
                                 const std::string& path, std::vector<PakDirEntry>& out);

// Offset and Size of an entry lie inside a file of fileSize bytes.
bool EntryFits(const PakDirEntry& entry, std::int64_t fileSize);

} // namespace corvane
