/*
 * Helpers shared by the resource tests: they move whole files between disk and memory, build
 * archives with PakWriter, and list or name the files of a tree. Tests usually build an archive in
 * memory, write it out, run the code under test and compare the listing.
 */
#include "tests/resources/TestFiles.h"

#include "resources/PakWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace corvane::test {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty result, the same as an empty file.
Bytes ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces any earlier content; the parent folder must already exist.
void WriteBytes(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes TextBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes ArchiveBytes(const std::vector<NamedData>& entries, std::uint8_t scramble)
{
    PakWriter writer;
    // EXPECT is used because ASSERT cannot be used in a function that returns a value.
    for (const auto& [name, data] : entries)
        EXPECT_TRUE(writer.Add(name, data).Ok()) << name;
    Bytes bytes;
    EXPECT_TRUE(writer.Build(bytes, scramble).Ok());
    return bytes;
}

std::vector<std::string> TreeListing(const fs::path& root)
{
    std::vector<std::string> listing;
    std::error_code ec;
    // Looks at root without following a link; a missing root gives an empty list.
    if (!fs::exists(fs::symlink_status(root, ec)))
        return listing;
    for (fs::recursive_directory_iterator it(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        listing.push_back(fs::relative(it->path(), root).string());
    std::sort(listing.begin(), listing.end());
    return listing;
}

TreeNames NamesOf(const std::vector<std::string>& files)
{
    TreeNames names;
    for (const std::string& file : files) {
        // Splits at the first slash: in "Royal/2C.BMP" it is at 5, giving "Royal" and, from 6 on,
        // "2C.BMP". Each name needs a slash.
        const auto cut = file.find('/');
        names.Add(std::string_view(file).substr(0, cut), std::string_view(file).substr(cut + 1));
    }
    return names;
}

} // namespace corvane::test
