/*
 * Turns the raw header and directory bytes of an archive into checked structures, reading no file
 * itself. The header comes first, since its offset and length tell the caller which bytes to hand
 * to ParsePakDirectory. Both parsers build their result in a local and assign out only once every
 * check has passed, so a failure leaves the caller's value as it was. Each refusal has its own
 * error code and a message that names the archive and the numbers at fault.
 */
#include "resources/PakDirectory.h"

#include <algorithm>

namespace corvane {

namespace {

std::string Num(std::int64_t v) { return std::to_string(v); }

// Names come from the archive and may hold any bytes, so the padding is cut and the rest made
// printable before it goes into a message.
std::string EntryLabel(std::size_t index, const PakDirEntry& entry)
{
    return "entry " + Num(static_cast<std::int64_t>(index)) + " (\"" + PrintableName(WithoutPadding(entry.Name))
        + "\")";
}

} // namespace

// The sum is taken in 64 bits because two large 32-bit values would overflow. In a file of 100
// bytes, offset 90 with size 10 fits and size 11 does not; an empty entry at offset 100 fits too.
bool EntryFits(const PakDirEntry& entry, std::int64_t fileSize)
{
    return entry.Offset >= 0 && entry.Size >= 0
        && static_cast<std::int64_t>(entry.Offset) + static_cast<std::int64_t>(entry.Size) <= fileSize;
}

ResourceResult ParsePakHeader(std::span<const std::uint8_t> header, std::int64_t fileSize, const std::string& path,
                              PakHeader& out)
{
    // Both lengths are checked: fileSize is what the archive claims to be, while header is what
    // the reads below touch, up to byte 11.
    if (fileSize < PakHeaderSize || header.size() < static_cast<std::size_t>(PakHeaderSize))
        return ResourceResult::Failure(ResourceError::ShortHeader,
                                       path + " is " + Num(fileSize) + " bytes long, shorter than the "
                                           + Num(PakHeaderSize) + "-byte PAK header");
    if (!std::equal(PakIdent.begin(), PakIdent.end(), header.begin()))
        return ResourceResult::Failure(ResourceError::NotPack,
                                       path + " is not a PAK archive: it does not begin with \"PACK\"");
    PakHeader h;
    h.DirOffset = ReadLe32(header.data() + 4);
    h.DirLength = ReadLe32(header.data() + 8);
    // The fields are read as signed, so a stored value of 0x80000000 or more shows up here as
    // negative. The later checks rely on both being zero or greater.
    if (h.DirOffset < 0 || h.DirLength < 0)
        return ResourceResult::Failure(ResourceError::NegativeField,
                                       path + ": negative directory offset or length (" + Num(h.DirOffset) + ", "
                                           + Num(h.DirLength) + ")");
    if (h.DirLength == 0)
        return ResourceResult::Failure(ResourceError::EmptyDirectory, path + ": the directory is empty (DirLength 0)");
    // Ensures that the division into records leaves no remainder: a length of 128 is two records,
    // 130 is refused.
    if (h.DirLength % PakDirEntrySize != 0)
        return ResourceResult::Failure(ResourceError::DirectoryMisaligned,
                                       path + ": DirLength " + Num(h.DirLength) + " is not a multiple of "
                                           + Num(PakDirEntrySize));
    if (static_cast<std::int64_t>(h.DirOffset) + h.DirLength > fileSize)
        return ResourceResult::Failure(ResourceError::DirectoryPastEnd,
                                       path + ": the directory (offset " + Num(h.DirOffset) + ", length "
                                           + Num(h.DirLength) + ") lies past the end of the file (" + Num(fileSize)
                                           + " bytes)");
    // The limit itself is allowed: 65536 records of 64 bytes make a directory of 4194304 bytes.
    if (h.DirLength / PakDirEntrySize > PakMaxEntries)
        return ResourceResult::Failure(ResourceError::TooManyEntries,
                                       path + ": the directory holds " + Num(h.DirLength / PakDirEntrySize)
                                           + " entries, more than the " + Num(PakMaxEntries) + " an archive may have");
    out = h;
    return ResourceResult::Success();
}

ResourceResult ParsePakDirectory(std::span<const std::uint8_t> directory, std::int64_t fileSize,
                                 const std::string& path, std::vector<PakDirEntry>& out)
{
    // Rounds down, so bytes after the last whole record would be ignored; a length that passed
    // ParsePakHeader has none.
    const std::size_t count = directory.size() / PakDirEntrySize;
    std::vector<PakDirEntry> entries(count);
    // Entries that overlap could make a small file unpack into far more bytes.
    std::int64_t total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* record = directory.data() + i * PakDirEntrySize;
        PakDirEntry& e = entries[i];
        // The length is given because the field is padded with NULs and need not end in one; a
        // plain C string copy would stop early or run past the field.
        e.Name.assign(reinterpret_cast<const char*>(record), PakNameLength);
        e.Offset = ReadLe32(record + PakNameLength);
        e.Size = ReadLe32(record + PakNameLength + 4);
        // EntryFits would refuse these as well, but checking first gives a negative field its own
        // error.
        if (e.Offset < 0 || e.Size < 0)
            return ResourceResult::Failure(ResourceError::NegativeField,
                                           path + ": " + EntryLabel(i, e) + " has a negative offset or size ("
                                               + Num(e.Offset) + ", " + Num(e.Size) + ")");
        if (!EntryFits(e, fileSize))
            return ResourceResult::Failure(ResourceError::EntryPastEnd,
                                           path + ": " + EntryLabel(i, e) + " (offset " + Num(e.Offset) + ", size "
                                               + Num(e.Size) + ") lies past the end of the file (" + Num(fileSize)
                                               + " bytes)");
        total += e.Size;
        // Two entries of 600 bytes can each fit in a file of 1000, but their total of 1200 shows
        // that they share bytes. Checking inside the loop names the entry that went over.
        if (total > fileSize)
            return ResourceResult::Failure(ResourceError::EntriesOverlap,
                                           path + ": the entries up to " + EntryLabel(i, e) + " add up to "
                                               + Num(total) + " bytes, more than the file holds (" + Num(fileSize)
                                               + " bytes); entries overlap");
    }
    out = std::move(entries);
    return ResourceResult::Success();
}

} // namespace corvane
