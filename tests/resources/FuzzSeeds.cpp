// Seeds for the fuzz targets from the game's own archive, written at test
// time into the build tree: for the unpack, one small archive per entry (the
// entry with the sound the unpack takes as its marker); for the masters, each
// master with the first byte that picks its kind. A missing archive gives no
// seeds, and the fuzzing starts from the committed corpus alone.
//
// Usage: corvane_fuzz_seeds ARCHIVE UNPACK_DIR MASTER_DIR

#include "resources/PakDirectory.h"
#include "tests/resources/PakInMemory.h"
#include "resources/PakWriter.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view Marker = "Xounds_CARD_FLIP.WAV";
constexpr std::string_view MasterPrefix = "Xaster_";

void Write(const fs::path& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// The first byte of a master seed, as the master target reads it: the kind
// of picture, and 3 times the five kinds for the scale of 2.
std::uint8_t KindOf(std::string_view name)
{
    constexpr std::uint8_t AtTwo = 15;
    if (name.find("Cloth") != std::string_view::npos)
        return AtTwo + 1;
    if (name.find("Scorepage") != std::string_view::npos)
        return AtTwo + 2;
    if (name.find("line_horz") != std::string_view::npos)
        return AtTwo + 3;
    if (name.find("fnt") != std::string_view::npos)
        return AtTwo + 4;
    return AtTwo;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: corvane_fuzz_seeds ARCHIVE UNPACK_DIR MASTER_DIR\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cout << "no archive at " << argv[1] << ": no seeds from it\n";
        return 0;
    }
    const Bytes pak((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    corvane::PakHeader header;
    std::vector<corvane::PakDirEntry> entries;
    if (!corvane::test::ParseWholePak(pak, argv[1], header, entries)) {
        std::cerr << argv[1] << " is not an archive\n";
        return 1;
    }
    const auto plain = [&](const corvane::PakDirEntry& e) {
        Bytes data(pak.begin() + e.Offset, pak.begin() + e.Offset + e.Size);
        for (std::uint8_t& b : data)
            b = corvane::DescrambleByte(b, corvane::PakScramble);
        return data;
    };
    Bytes marker;
    for (const corvane::PakDirEntry& e : entries)
        if (corvane::WithoutPadding(e.Name) == Marker)
            marker = plain(e);
    fs::create_directories(argv[2]);
    fs::create_directories(argv[3]);
    int written = 0;
    for (const corvane::PakDirEntry& e : entries) {
        const std::string name(corvane::WithoutPadding(e.Name));
        if (!corvane::EntryFits(e, static_cast<std::int64_t>(pak.size())) || name == Marker)
            continue;
        const Bytes data = plain(e);
        corvane::PakWriter one;
        Bytes archive;
        if (!one.Add(std::string(Marker), marker).Ok() || !one.Add(name, data).Ok() || !one.Build(archive).Ok())
            continue;
        Write(fs::path(argv[2]) / (name + ".pak"), archive);
        ++written;
        if (name.starts_with(MasterPrefix)) {
            Bytes seed{KindOf(name)};
            seed.insert(seed.end(), data.begin(), data.end());
            Write(fs::path(argv[3]) / name, seed);
        }
    }
    std::cout << written << " seeds from " << argv[1] << '\n';
    return 0;
}
