/*
 * Collects named blocks of data, lays them out as one archive image in memory and puts that image
 * on disk. Add checks a name and keeps it with its data. Build sums the sizes first, allocates the
 * image once, then fills in scrambled data and directory records in a single pass over the
 * entries. Write runs Build and replaces the target by a rename.
 */
#include "resources/PakWriter.h"

#include "io/FileIo.h"

#include <cerrno>
#include <cstdio>
#include <limits>

namespace corvane {

ResourceResult PakWriter::Add(std::string name, std::vector<std::uint8_t> data)
{
    if (name.empty() || name.size() > PakNameLength || name.find('\0') != std::string::npos)
        return ResourceResult::Failure(ResourceError::BadEntryName,
                                       "entry name \"" + PrintableName(name) + "\" is empty, longer than "
                                           + std::to_string(PakNameLength) + " bytes or holds a NUL byte");
    entries_.push_back({std::move(name), std::move(data)});
    return ResourceResult::Success();
}

ResourceResult PakWriter::Build(std::vector<std::uint8_t>& out, std::uint8_t scramble) const
{
    // The sums are 64-bit so that the limit can be tested before offsets and sizes are narrowed to
    // 32-bit fields.
    std::int64_t total = PakHeaderSize;
    for (const Entry& e : entries_)
        total += static_cast<std::int64_t>(e.Data.size());
    // The directory follows the data: entries of 10 and 5 bytes put it at PakHeaderSize + 15.
    const std::int64_t dirOffset = total;
    const std::int64_t dirLength = static_cast<std::int64_t>(entries_.size()) * PakDirEntrySize;
    total += dirLength;
    if (total > std::numeric_limits<std::int32_t>::max())
        return ResourceResult::Failure(ResourceError::ArchiveTooLarge,
                                       "the archive would be " + std::to_string(total)
                                           + " bytes, more than 32-bit offsets can address");

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(total), 0);
    std::copy(PakIdent.begin(), PakIdent.end(), bytes.begin());
    WriteLe32(bytes.data() + 4, static_cast<std::int32_t>(dirOffset));
    WriteLe32(bytes.data() + 8, static_cast<std::int32_t>(dirLength));

    std::size_t at = PakHeaderSize;
    // This pointer stays valid because bytes already has its full size and is not resized below.
    std::uint8_t* record = bytes.data() + dirOffset;
    for (const Entry& e : entries_) {
        std::copy(e.Name.begin(), e.Name.end(), record); // the rest of the field stays NUL
        WriteLe32(record + PakNameLength, static_cast<std::int32_t>(at));
        WriteLe32(record + PakNameLength + 4, static_cast<std::int32_t>(e.Data.size()));
        record += PakDirEntrySize;
        for (const std::uint8_t b : e.Data)
            bytes[at++] = ScrambleByte(b, scramble);
    }
    // out is assigned only here, so a failed Build leaves it untouched.
    out = std::move(bytes);
    return ResourceResult::Success();
}

ResourceResult PakWriter::Write(const std::string& path, std::uint8_t scramble) const
{
    std::vector<std::uint8_t> bytes;
    if (auto r = Build(bytes, scramble); !r.Ok())
        return r;
    const std::string part = path + ".part";
    if (auto r = WriteWholeFile(part, bytes); !r.Ok()) {
        std::remove(part.c_str());
        return r;
    }
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        // errno is saved first because std::remove may change it.
        const int e = errno;
        std::remove(part.c_str());
        return ResourceResult::FromErrno(e, "cannot rename " + part + " to " + path);
    }
    return ResourceResult::Success();
}

} // namespace corvane
