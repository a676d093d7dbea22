/*
 * Implements the archive tool as a function from arguments to an exit code, with all text going to
 * the two streams given. The arguments are first split into the --plain flag and the remaining
 * words, then the word count and the first word choose the command. Each command opens or builds
 * one archive with the chosen scramble value and stops at the first failed result, reporting its
 * reason.
 */
#include "tools/pak/PakTool.h"

#include "tools/pak/ResTreeArchive.h"

#include "resources/PakWriter.h"
#include "resources/zibPAK.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <ostream>

namespace corvane {

namespace {

constexpr std::string_view Usage = "usage: corvane-pak list FILE [--plain]\n"
                                   "       corvane-pak extract FILE INDEX|NAME OUT [--plain]\n"
                                   "       corvane-pak create FILE --from DIR [--plain]\n"
                                   "--plain: the entries' data is stored unscrambled (ordinary Quake II archives)\n";

struct CommandLine {
    std::vector<std::string> Words; // everything but --plain
    bool Plain = false;
};

// Accepts --plain at any position and keeps the other words in order, so "--plain list a.pak" and
// "list a.pak --plain" give the same result.
CommandLine Split(const std::vector<std::string>& args)
{
    CommandLine line;
    for (const std::string& a : args) {
        if (a == "--plain")
            line.Plain = true;
        else
            line.Words.push_back(a);
    }
    return line;
}

PakToolExit Fail(std::ostream& err, const std::string& reason)
{
    err << "corvane-pak: " << reason << '\n';
    return PakToolExit::Failed;
}

PakToolExit BadUsage(std::ostream& err)
{
    err << Usage;
    return PakToolExit::BadUsage;
}

// Has three outcomes: "12" gives 12, "1a" gives nothing because it is a name, and "2147483648"
// gives -1 because it is all digits but does not fit.
std::optional<std::int32_t> ParseIndex(const std::string& text)
{
    // The separate test for empty text is needed because all_of is true for an empty range.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return -1; // digits, but no index of any archive
    return value;
}

// An argument of digits only is an index; anything else is a name, compared
// with the entries' names without their padding.
std::optional<std::int32_t> FindEntry(const zibPAK& pak, const std::string& indexOrName)
{
    // Digits decide the matter: an entry whose name is "12" can't be reached by that name, and an
    // index out of range is not tried as a name.
    if (const auto index = ParseIndex(indexOrName)) {
        if (*index < 0 || *index > pak.NumEntrys())
            return std::nullopt;
        return index;
    }
    // NumEntrys() is used as the last valid index, not as a count, hence the <= here and the >
    // above. When names repeat, the lowest index wins.
    for (std::int32_t id = 0; id <= pak.NumEntrys(); ++id)
        if (WithoutPadding(pak.EntryName(id)) == indexOrName)
            return id;
    return std::nullopt;
}

PakToolExit List(const std::string& file, std::uint8_t scramble, std::ostream& out, std::ostream& err)
{
    zibPAK pak(scramble);
    if (auto r = pak.OpenQ2Pak(file); !r.Ok())
        return Fail(err, r.Reason);
    // One line per entry with tabs between index, name, offset and size.
    for (std::int32_t id = 0; id <= pak.NumEntrys(); ++id)
        out << id << '\t' << PrintableName(WithoutPadding(pak.EntryName(id))) << '\t' << pak.EntryOffset(id) << '\t'
            << pak.EntrySize(id) << '\n';
    return PakToolExit::Ok;
}

PakToolExit Extract(const std::string& file, const std::string& entry, const std::string& target, std::uint8_t scramble,
                    std::ostream& err)
{
    zibPAK pak(scramble);
    if (auto r = pak.OpenQ2Pak(file); !r.Ok())
        return Fail(err, r.Reason);
    const auto id = FindEntry(pak, entry);
    if (!id)
        return Fail(err, "no entry " + entry + " in " + file);
    if (auto r = pak.SaveFileFromPAK(*id, target); !r.Ok())
        return Fail(err, r.Reason);
    return PakToolExit::Ok;
}

PakToolExit Create(const std::string& file, const std::string& tree, std::uint8_t scramble, std::ostream& err)
{
    // The whole tree is gathered in the writer before Write is given the target, so a bad tree is
    // reported before the archive is written. Warnings about skipped items share the error stream.
    PakWriter writer;
    if (auto r = AddResTree(tree, writer, err); !r.Ok())
        return Fail(err, r.Reason);
    if (auto r = writer.Write(file, scramble); !r.Ok())
        return Fail(err, r.Reason);
    return PakToolExit::Ok;
}

} // namespace

PakToolExit RunPakTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const CommandLine line = Split(args);
    const std::vector<std::string>& w = line.Words;
    // Requested help is a success and goes to the normal output, while BadUsage prints the same
    // text to the error stream.
    if (w.size() == 1 && (w[0] == "--help" || w[0] == "-h")) {
        out << Usage;
        return PakToolExit::Ok;
    }
    for (std::size_t i = 0; i < w.size(); ++i) {
        // Only the third word of create may be --from. Other words starting with two dashes are
        // refused, even in the place of a file name, so a mistyped option is not taken for a path.
        const bool fromOfCreate = i == 2 && w[0] == "create" && w[i] == "--from";
        if (w[i].starts_with("--") && !fromOfCreate)
            return BadUsage(err);
    }
    const std::uint8_t scramble = line.Plain ? PakNoScramble : PakScramble;
    if (w.size() == 2 && w[0] == "list")
        return List(w[1], scramble, out, err);
    if (w.size() == 4 && w[0] == "extract")
        return Extract(w[1], w[2], w[3], scramble, err);
    if (w.size() == 4 && w[0] == "create" && w[2] == "--from")
        return Create(w[1], w[3], scramble, err);
    return BadUsage(err);
}

} // namespace corvane
