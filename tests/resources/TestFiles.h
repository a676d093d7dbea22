#pragma once
// Whole-file reads and writes, and small archives built in
// memory for the resource tests.

#include "io/ResourceResult.h"
#include "resources/PakFormat.h"
#include "resources/TreeNames.h"
#include "tests/support/ScratchFolder.h"

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace corvane {

// Failure messages show the error's number instead of its bytes.
inline void PrintTo(ResourceError e, std::ostream* os) { *os << static_cast<std::int32_t>(e); }

} // namespace corvane

namespace corvane::test {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);
Bytes TextBytes(const std::string& text);

using NamedData = std::pair<std::string, Bytes>;

// A well-formed archive of these entries, built with the project's writer.
Bytes ArchiveBytes(const std::vector<NamedData>& entries, std::uint8_t scramble = PakScramble);

// Every regular file and folder under root, as sorted relative paths.
std::vector<std::string> TreeListing(const std::filesystem::path& root);

// The names of an archive that writes these files ("Folder/File", the
// folder one of the resource folders).
TreeNames NamesOf(const std::vector<std::string>& files);

} // namespace corvane::test
