// Writes a copy of the game's archive with some entries replaced by hostile
// files, for measuring a whole start on them (scripts/measure-hostile-files.sh).
//
// Usage: corvane-hostile-pak IN.pak OUT.pak CASE
// CASE: rle8-cards, scans-background, scans-cloth-2x, ztxt-masters,
//       deep-masters, idat-master, damaged-master, wav-1hz

#include "resources/PakDirectory.h"
#include "tests/resources/PakInMemory.h"
#include "resources/PakWriter.h"
#include "tests/resources/HostileFiles.h"

#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace {

using corvane::test::Bytes;
namespace t = corvane::test;

bool EndsWith(const std::string& s, std::string_view end) { return s.size() >= end.size() && s.ends_with(end); }

// What takes an entry's place; nullopt keeps it.
using Replace = std::function<std::optional<Bytes>(const std::string& name, const Bytes& data)>;

// Built on the first call and the same map from then on, so main may compare an iterator from one
// call with end() from another. std::less<> lets find take a string_view without making a string.
const std::map<std::string, Replace, std::less<>>& Cases()
{
    static const std::map<std::string, Replace, std::less<>> cases = {
        {"rle8-cards",
         [](const std::string& n, const Bytes&) -> std::optional<Bytes> {
             // Entry names are flat: a file of the Royal folder starts with Xoyal_. Letter case
             // counts, so a name ending in .bmp is kept.
             if (n.starts_with("Xoyal_") && EndsWith(n, ".BMP"))
                 return t::ClaimingRle8Bmp(4096, 4096);
             return std::nullopt;
         }},
        {"scans-background",
         [](const std::string& n, const Bytes&) -> std::optional<Bytes> {
             if (n == "Xitmaps_Back_800x600.jpg")
                 return t::ProgressiveJpeg(4096, 4096, 20000);
             return std::nullopt;
         }},
        {"scans-cloth-2x",
         [](const std::string& n, const Bytes&) -> std::optional<Bytes> {
             if (n == "Xaster_Cloth-2x.jpg")
                 return t::ProgressiveJpeg(4096, 4096, 20000);
             return std::nullopt;
         }},
        {"ztxt-masters",
         [](const std::string& n, const Bytes&) -> std::optional<Bytes> {
             // The size is twice the score sheet's 488x536, so only the chunks are out of the
             // ordinary: 900 of them inflate from about 900 KB to about 900 MB.
             if (n.starts_with("Xaster_") && EndsWith(n, "-2x.png") && n.find("Scorepage") != std::string::npos)
                 return t::EvenPng(976, 1072, 8, 2, t::TextBombs(900));
             return std::nullopt;
         }},
        {"deep-masters",
         [](const std::string& n, const Bytes&) -> std::optional<Bytes> {
             // Four 16-bit samples are 8 bytes a pixel, so 4096 x 4096 pixels take 128 MiB once
             // decoded.
             if (n == "Xaster_Scorepage_800x600-2x.png")
                 return t::EvenPng(4096, 4096, 16, 6);
             return std::nullopt;
         }},
        {"idat-master",
         [](const std::string& n, const Bytes&) -> std::optional<Bytes> {
             // The rows need 1072 * (976 * 3 + 1) = 3139888 bytes, with a filter byte for each
             // row; about 60 MiB of zeros follow them.
             if (n == "Xaster_Scorepage_800x600-2x.png")
                 return t::EvenPng(976, 1072, 8, 2, {}, 60LL << 20);
             return std::nullopt;
         }},
        {"damaged-master",
         [](const std::string& n, const Bytes& data) -> std::optional<Bytes> {
             if (n != "Xaster_Scorepage_800x600-2x.png")
                 return std::nullopt;
             Bytes broken = data;
             // Bytes 200 to 259 all change, since the mask is not zero. The PNG signature and
             // header before them stay whole, so the file still passes for a picture of its size.
             for (std::size_t i = 200; i < 260 && i < broken.size(); ++i)
                 broken[i] ^= 0x5A;
             return broken;
         }},
        {"wav-1hz",
         [](const std::string& n, const Bytes&) -> std::optional<Bytes> {
             // 7000 bytes are 1750 frames of two 16-bit samples, which at 1 Hz last 1750 seconds,
             // about 29 minutes.
             if (n == "Xounds_CARD_FLIP2.WAV")
                 return t::SilentWav(1, 2, 7000);
             return std::nullopt;
         }},
    };
    return cases;
}

} // namespace

int main(int argc, char** argv)
{
    // argv[3] is read only when there are exactly three arguments. A wrong count and an unknown
    // case both come out as end().
    const auto kind = argc == 4 ? Cases().find(std::string_view(argv[3])) : Cases().end();
    if (kind == Cases().end()) {
        std::cerr << "usage: corvane-hostile-pak IN.pak OUT.pak CASE\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const Bytes pak((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    corvane::PakHeader header;
    std::vector<corvane::PakDirEntry> entries;
    if (!corvane::test::ParseWholePak(pak, argv[1], header, entries)) {
        std::cerr << argv[1] << " is not an archive\n";
        return 1;
    }
    corvane::PakWriter out;
    for (const corvane::PakDirEntry& e : entries) {
        // The slice has no bounds test of its own: it relies on ParseWholePak, which was given the
        // whole file's size, to refuse entries that reach past the end.
        Bytes data(pak.begin() + e.Offset, pak.begin() + e.Offset + e.Size);
        // Undone before the case runs, so that damaged-master alters the plain file, and kept and
        // replaced entries reach the writer alike, as plain bytes.
        for (std::uint8_t& b : data)
            b = corvane::DescrambleByte(b, corvane::PakScramble);
        const std::string name(corvane::WithoutPadding(e.Name));
        std::optional<Bytes> replaced = kind->second(name, data);
        // The writer learns the path of OUT.pak only in Write, so a refused entry ends the run
        // with that file untouched.
        if (!out.Add(name, replaced ? std::move(*replaced) : std::move(data)).Ok())
            return 1;
    }
    const corvane::ResourceResult r = out.Write(argv[2]);
    if (!r.Ok())
        std::cerr << r.Reason << '\n';
    return r.Ok() ? 0 : 1;
}
