/*
 * Turns a path into a directory held in memory, then serves entries from it. Opening reads header
 * and directory into locals, each length checked or cut to the file's size before the read that
 * uses it, and stores them at the end. Reading an entry looks up its record, opens the stored path
 * afresh, reads the bytes and descrambles them; saving is that read followed by a write.
 */
#include "resources/zibPAK.h"

#include "io/FileIo.h"
#include "resources/PakDirectory.h"

#include <algorithm>
#include <array>

namespace corvane {

ResourceResult zibPAK::OpenQ2Pak(const std::string& PAKpath)
{
    ReadableFile file;
    if (auto r = OpenForReading(PAKpath, file); !r.Ok())
        return r;

    std::array<std::uint8_t, PakHeaderSize> headerBytes{};
    // A file shorter than a header is read only as far as it goes: 5 bytes give a span of 5, and
    // ParsePakHeader judges the short span.
    const auto headerLength = static_cast<std::size_t>(std::min<std::int64_t>(file.Size, PakHeaderSize));
    if (auto r = ReadExactly(file, 0, std::span(headerBytes).first(headerLength), PAKpath); !r.Ok())
        return r;
    PakHeader header;
    if (auto r = ParsePakHeader(std::span(headerBytes).first(headerLength), file.Size, PAKpath, header); !r.Ok())
        return r;

    // DirLength is checked against the file's size, so this allocation is bounded by it.
    std::vector<std::uint8_t> dirBytes(static_cast<std::size_t>(header.DirLength));
    if (auto r = ReadExactly(file, header.DirOffset, dirBytes, PAKpath); !r.Ok())
        return r;
    std::vector<PakDirEntry> directory;
    if (auto r = ParsePakDirectory(dirBytes, file.Size, PAKpath, directory); !r.Ok())
        return r;

    // Every step that can be refused is behind us; a new check with an early return belongs above
    // this line.
    header_ = header;
    // Three entries give 2. A single entry gives 0, the same as before the first open, so
    // FileLoaded() tells the two apart.
    numEntrys_ = static_cast<std::int32_t>(directory.size()) - 1;
    directory_ = std::move(directory);
    fileLoaded_ = PAKpath;
    return ResourceResult::Success();
}

// The pointer leads into directory_, so the next successful OpenQ2Pak invalidates it.
const PakDirEntry* zibPAK::Entry(std::int32_t id) const
{
    if (id < 0 || static_cast<std::size_t>(id) >= directory_.size())
        return nullptr;
    return &directory_[static_cast<std::size_t>(id)];
}

std::string zibPAK::EntryName(std::int32_t id) const
{
    const PakDirEntry* e = Entry(id);
    return e ? e->Name : std::string();
}

std::int32_t zibPAK::EntryOffset(std::int32_t id) const
{
    const PakDirEntry* e = Entry(id);
    return e ? e->Offset : 0;
}

// An index outside the directory gives 0, which a caller can't tell from an empty entry.
std::int32_t zibPAK::EntrySize(std::int32_t id) const
{
    const PakDirEntry* e = Entry(id);
    return e ? e->Size : 0;
}

ResourceResult zibPAK::SaveFileFromPAK(std::int32_t id, const std::string& SaveToPath) const
{
    std::vector<std::uint8_t> data;
    // The whole entry is in memory before SaveToPath is touched, so a failed read leaves an
    // existing file there as it was.
    if (auto r = ReadEntry(id, data); !r.Ok())
        return r;
    return WriteWholeFile(SaveToPath, data);
}

ResourceResult zibPAK::ReadEntry(std::int32_t id, std::vector<std::uint8_t>& out) const
{
    const PakDirEntry* e = Entry(id);
    if (e == nullptr)
        return ResourceResult::Failure(ResourceError::BadIndex, "no entry " + std::to_string(id) + " in the archive");
    if (fileLoaded_.empty())
        return ResourceResult::Failure(ResourceError::NoArchive, "no archive is open");

    ReadableFile archive;
    if (auto r = OpenForReading(fileLoaded_, archive); !r.Ok())
        return r;
    // The archive is opened again for every entry; it may have shrunk since.
    if (!EntryFits(*e, archive.Size))
        return ResourceResult::Failure(ResourceError::EntryPastEnd,
                                       fileLoaded_ + " has changed since it was opened: entry " + std::to_string(id)
                                           + " lies past its end");
    std::vector<std::uint8_t> data(static_cast<std::size_t>(e->Size));
    if (auto r = ReadExactly(archive, e->Offset, data, fileLoaded_); !r.Ok())
        return r;
    for (std::uint8_t& b : data)
        b = DescrambleByte(b, scramble_);
    // Assigned last: after a failure the caller's buffer still has its old content.
    out = std::move(data);
    return ResourceResult::Success();
}

} // namespace corvane
