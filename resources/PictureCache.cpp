/*
 * Stores the pictures made for one scale as a raw binary file and reads them back after checking
 * the file against the scale-1 pictures. A file is a header, the first group's section, then the
 * later group's, with each picture preceded by its size. SetSource must run before reading or
 * writing, since a zero source_ turns both off. BeginSet writes the first section to a temporary
 * file; FinishSet adds the second section and the header, then renames it. Between those calls the
 * descriptors, name, scale and first checksum live in members, and DropSet clears away an
 * unfinished file.
 */
#include "resources/PictureCache.h"

#include "io/FolderIo.h"
#include "platform/PictureScale.h"
#include "platform/ScaledBlit.h"
#include "platform/SurfaceOps.h"
#include "resources/ScaledGraphics.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

namespace corvane {
namespace {

// The scale's exact bits, as a set's header names it (std::bit_cast is not
// in every standard library the game is built with).
std::uint64_t ScaleBitsOf(double scale)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &scale, sizeof bits);
    return bits;
}

// Raised whenever the making gives other pixels than before.
constexpr std::uint32_t FormatVersion = 1;
constexpr std::array<char, 8> Magic = {'C', 'V', 'P', 'I', 'C', 'S', 'E', 'T'};
constexpr std::string_view SetPrefix = "pictures-";
// The leading dot keeps an unfinished file from matching SetPrefix, so KeepFewSets does not count
// it as a set.
constexpr std::string_view PartialPrefix = ".pictures-";
constexpr std::string_view PartialSuffix = ".partial";

// Written and read as raw memory, so member order and types are the file layout. Unused fills the
// four bytes that would otherwise be padding before ScaleBits: 8 + 4 + 4 puts it at offset 16. Any
// change here or in PictureHead needs a new FormatVersion.
struct Header {
    std::array<char, 8> Tag{};
    std::uint32_t Version = 0;
    std::uint32_t Unused = 0;
    std::uint64_t ScaleBits = 0;
    std::uint64_t Source = 0;
    std::array<std::uint64_t, 2> Sums{}; // of the first group's section, and the rest's
};
static_assert(sizeof(Header) == 48);

// Before each picture: its width and height.
struct PictureHead {
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
};
static_assert(sizeof(PictureHead) == 8);

// What the reader and the writer both demand of a picture. The made size is compared with the
// file; the scale-1 size is not stored there and is put back on the surface after reading.
struct Expected {
    std::int32_t Width = 0; // of the made picture
    std::int32_t Height = 0;
    std::int32_t BaseWidth = 0; // of the scale-1 one
    std::int32_t BaseHeight = 0;
};

// The pictures of a group, in the order of the picture table, at the sizes
// the making gives them: round(size * k) and one more column and row.
std::vector<Expected> ExpectedPictures(const Graphics& base, double scale, PictureGroup group)
{
    std::vector<Expected> out;
    for (const PictureEntry& entry : PictureEntries()) {
        const Surface* picture = OwnPictureIn(base, entry);
        if (picture == nullptr || entry.Row->Group != group)
            continue;
        // With rounding as described above, an 800x600 picture at scale 1.5 is expected as
        // 1201x901.
        out.push_back({ScaledEdge(picture->Width, scale) + 1, ScaledEdge(picture->Height, scale) + 1,
                       picture->Width, picture->Height});
    }
    return out;
}

// The length of a section on disk. A 3x2 picture takes 8 bytes of head and 3 * 2 * 2 = 12 bytes of
// pixels, 20 in all. Read uses the sum to check the file size and both sides use it to find the
// second section, so it must match what WriteSection writes.
std::int64_t SectionBytes(const std::vector<Expected>& pictures)
{
    std::int64_t bytes = 0;
    for (const Expected& e : pictures)
        bytes += static_cast<std::int64_t>(sizeof(PictureHead)) +
                 static_cast<std::int64_t>(e.Width) * e.Height * static_cast<std::int64_t>(sizeof(std::uint16_t));
    return bytes;
}

std::size_t GroupIndex(PictureGroup group) { return group == PictureGroup::First ? 0 : 1; }

// The span points at the value itself and is valid only as long as the value is; a temporary lasts
// until the end of the full call. Types with padding should not be passed, as the padding would
// reach the file or the sum.
std::span<const std::uint8_t> BytesOf(const auto& value)
{
    return {reinterpret_cast<const std::uint8_t*>(&value), sizeof(value)};
}

// Chosen over the template for a Surface, which would otherwise give the bytes of the object
// instead of its pixels.
std::span<const std::uint8_t> BytesOf(const Surface& s)
{
    return {reinterpret_cast<const std::uint8_t*>(s.Pixels.data()), s.Pixels.size() * sizeof(std::uint16_t)};
}

// A running XXH3 sum: bytes may be added in pieces, and only their order matters, not how they
// were split. That lets the writer and the reader feed it picture by picture.
class Hash {
public:
    Hash() { XXH3_64bits_reset(&state_); }
    void Add(std::span<const std::uint8_t> bytes) { XXH3_64bits_update(&state_, bytes.data(), bytes.size()); }
    void Add(std::string_view text) { XXH3_64bits_update(&state_, text.data(), text.size()); }
    std::uint64_t Value() const { return XXH3_64bits_digest(&state_); }

private:
    XXH3_state_t state_{};
};

// Writes all bytes at the given offset and moves at past them. pwrite may write only a part, so
// the loop goes on with the rest; an interrupted call is repeated, and a result of 0 counts as
// failure so that the loop cannot spin. On failure at may already have moved.
bool WriteAt(int fd, std::int64_t& at, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
        at += n;
    }
    return true;
}

// The pictures of a group of set in the order of the table, each checked
// against the size the reader will expect; the section's checksum, or
// nothing when a picture is not as expected or cannot be written.
std::optional<std::uint64_t> WriteSection(int fd, std::int64_t& at, const Graphics& base, double scale,
                                          PictureGroup group, const Graphics& set)
{
    const std::vector<Expected> expected = ExpectedPictures(base, scale, group);
    Hash sum;
    std::size_t next = 0;
    for (const PictureEntry& entry : PictureEntries()) {
        // The same filter as in ExpectedPictures, so next steps through expected in line with the
        // table.
        if (entry.Row->Group != group || OwnPictureIn(base, entry) == nullptr)
            continue;
        const Surface* picture = OwnPictureIn(set, entry);
        const Expected& e = expected[next++];
        // The pitch must equal the width because the pixels go out as one block, without gaps
        // between rows.
        if (picture == nullptr || picture->Width != e.Width || picture->Height != e.Height ||
            picture->Pitch != picture->Width ||
            picture->Pixels.size() != static_cast<std::size_t>(e.Width) * static_cast<std::size_t>(e.Height))
            return std::nullopt;
        const PictureHead head{static_cast<std::uint32_t>(e.Width), static_cast<std::uint32_t>(e.Height)};
        if (!WriteAt(fd, at, BytesOf(head)) || !WriteAt(fd, at, BytesOf(*picture)))
            return std::nullopt;
        sum.Add(BytesOf(head));
        sum.Add(BytesOf(*picture));
    }
    return sum.Value();
}

// The folder, made if missing with only the player allowed in; refused when
// it is a link, not a folder, or someone else's.
bool OpenOwnFolder(const std::filesystem::path& folder, FileDescriptor& out)
{
    std::error_code ec;
    // An error here is not looked at: if the parent is still missing, opening it fails just below.
    std::filesystem::create_directories(folder.parent_path(), ec);
    FileDescriptor parent;
    if (!OpenFolder(folder.parent_path().string(), parent).Ok())
        return false;
    const std::string name = folder.filename().string();
    // A folder that already exists is fine at this point; its type and owner are checked after
    // opening.
    if (::mkdirat(parent.Get(), name.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    FileDescriptor opened;
    if (!OpenFolderAt(parent.Get(), name, opened, folder.string()).Ok())
        return false;
    struct stat st {};
    // The checks are made on the opened descriptor, so they hold for the very folder that is
    // handed out, even if the path is changed meanwhile.
    if (::fstat(opened.Get(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    out = std::move(opened);
    return true;
}

// The process id separates running programs and the counter separates sets within one, giving
// names such as ".pictures-812-0.partial".
std::string PartialName()
{
    static std::atomic<unsigned> counter{0};
    return std::string(PartialPrefix) + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
           std::string(PartialSuffix);
}

} // namespace

std::filesystem::path PictureCacheFolder(const char* xdgCacheHome, const char* home)
{
    // Testing the first character also turns down an empty variable. An empty result leaves the
    // cache disabled, as Enabled looks only at the folder.
    if (xdgCacheHome != nullptr && xdgCacheHome[0] == '/')
        return std::filesystem::path(xdgCacheHome) / "corvane";
    if (home != nullptr && home[0] == '/')
        return std::filesystem::path(home) / ".cache" / "corvane";
    return {};
}

PictureCache& PictureCache::operator=(PictureCache&& other) noexcept
{
    if (this != &other) {
        // Must come first: the members about to be overwritten are what DropSet needs to delete
        // this object's own unfinished file.
        DropSet();
        folder_ = std::move(other.folder_);
        source_ = other.source_;
        folderFd_ = std::move(other.folderFd_);
        temp_ = std::move(other.temp_);
        tempName_ = std::move(other.tempName_);
        tempScale_ = other.tempScale_;
        firstSum_ = other.firstSum_;
    }
    return *this;
}

std::string PictureCache::FileNameFor(double scale)
{
    std::array<char, 40> k{};
    std::snprintf(k.data(), k.size(), "%.17g", scale);
    return std::string(SetPrefix) + k.data();
}

// Folds everything a set depends on into source_, which FinishSet stores and Read compares. The
// scale-1 pictures enter by size and colour key only. Do not call it between BeginSet and
// FinishSet, or the header would name a source the first section was not made from.
void PictureCache::SetSource(const Graphics& base, const MasterPictures& masters)
{
    Hash source;
    source.Add(BytesOf(FormatVersion));
    source.Add(PictureScalerName());
    for (const auto& [name, bytes] : masters.Files()) {
        source.Add(name);
        // The length goes in before the contents, so where one file ends is part of the sum.
        source.Add(BytesOf(bytes.size()));
        source.Add(bytes);
    }
    for (const PictureEntry& entry : PictureEntries())
        if (const Surface* picture = OwnPictureIn(base, entry)) {
            const std::array<std::int32_t, 4> shape = {picture->Width, picture->Height, picture->HasKey ? 1 : 0,
                                                       picture->Key};
            source.Add(BytesOf(shape));
        }
    source_ = source.Value();
}

bool PictureCache::Read(const Graphics& base, double scale, PictureGroup group, Graphics& out) const
{
    if (!Enabled() || source_ == 0)
        return false;
    FileDescriptor folder;
    if (!OpenFolder(folder_.string(), folder).Ok())
        return false;
    const std::string name = FileNameFor(scale);
    ReadableFile file;
    if (!OpenFileAt(folder.Get(), name, file, name).Ok())
        return false;
    const std::vector<Expected> first = ExpectedPictures(base, scale, PictureGroup::First);
    const std::vector<Expected> later = ExpectedPictures(base, scale, PictureGroup::Later);
    // Checked before any picture is allocated. Both sections count even when one group is wanted,
    // so a file cut short is refused for either.
    if (file.Size != static_cast<std::int64_t>(sizeof(Header)) + SectionBytes(first) + SectionBytes(later))
        return false;
    Header header;
    if (!ReadExactly(file, 0, {reinterpret_cast<std::uint8_t*>(&header), sizeof(header)}, name).Ok())
        return false;
    if (header.Tag != Magic || header.Version != FormatVersion || header.ScaleBits != ScaleBitsOf(scale) ||
        header.Source != source_)
        return false;
    const std::vector<Expected>& pictures = group == PictureGroup::First ? first : later;
    // The later group starts right after the first group's section.
    std::int64_t at = static_cast<std::int64_t>(sizeof(Header)) + (group == PictureGroup::First ? 0 : SectionBytes(first));
    std::vector<Surface> read;
    read.reserve(pictures.size());
    Hash sum;
    // Memory is sized from the expected sizes; the size in the file is only compared, never used
    // to allocate.
    for (const Expected& e : pictures) {
        PictureHead head;
        if (!ReadExactly(file, at, {reinterpret_cast<std::uint8_t*>(&head), sizeof(head)}, name).Ok() ||
            head.Width != static_cast<std::uint32_t>(e.Width) || head.Height != static_cast<std::uint32_t>(e.Height))
            return false;
        at += static_cast<std::int64_t>(sizeof(head));
        Surface picture = CreateSurface(e.Width, e.Height);
        const std::span<std::uint8_t> pixels(reinterpret_cast<std::uint8_t*>(picture.Pixels.data()),
                                             picture.Pixels.size() * sizeof(std::uint16_t));
        if (!ReadExactly(file, at, pixels, name).Ok())
            return false;
        at += static_cast<std::int64_t>(pixels.size());
        sum.Add(BytesOf(head));
        sum.Add(pixels);
        picture.BaseWidth = e.BaseWidth;
        picture.BaseHeight = e.BaseHeight;
        read.push_back(std::move(picture));
    }
    // The sum covers the whole section, so it can be tested only after the last picture and before
    // anything goes to out.
    if (sum.Value() != header.Sums[GroupIndex(group)])
        return false;
    std::size_t next = 0;
    // The entry is ignored and pictures are handed over in reading order, so they must be asked
    // for in table order.
    const auto pictureOf = [&](const PictureEntry&) -> std::optional<Surface> {
        if (next >= read.size())
            return std::nullopt;
        return std::move(read[next++]);
    };
    return !SetFromPictures(base, GroupOf(group), pictureOf, out);
}

// A missing file or folder is not an error, so the result of unlinkat is ignored.
void PictureCache::Forget(double scale) const
{
    FileDescriptor folder;
    if (Enabled() && OpenFolder(folder_.string(), folder).Ok())
        ::unlinkat(folder.Get(), FileNameFor(scale).c_str(), 0);
}

void PictureCache::BeginSet(const Graphics& base, double scale, const Graphics& first)
{
    DropSet();
    if (!Enabled() || source_ == 0 || !OpenOwnFolder(folder_, folderFd_))
        return;
    tempName_ = PartialName();
    // O_EXCL makes the call fail if the name exists, so the file written to is a newly created
    // one.
    temp_ = FileDescriptor(
        ::openat(folderFd_.Get(), tempName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (temp_.Get() < 0) {
        // The name is cleared before DropSet because this call did not create the file, and
        // DropSet would delete it.
        tempName_.clear();
        DropSet();
        return;
    }
    // Room is left for the header, whose second checksum is not known until FinishSet.
    std::int64_t at = sizeof(Header);
    const std::optional<std::uint64_t> sum = WriteSection(temp_.Get(), at, base, scale, PictureGroup::First, first);
    if (!sum) {
        DropSet();
        return;
    }
    firstSum_ = *sum;
    tempScale_ = scale;
}

// Does nothing unless BeginSet succeeded. base must be the one given there, since the start of the
// second section is computed from it again.
void PictureCache::FinishSet(const Graphics& base, const Graphics& later)
{
    if (temp_.Get() < 0)
        return;
    std::int64_t at = static_cast<std::int64_t>(sizeof(Header)) +
                      SectionBytes(ExpectedPictures(base, tempScale_, PictureGroup::First));
    const std::optional<std::uint64_t> sum = WriteSection(temp_.Get(), at, base, tempScale_, PictureGroup::Later, later);
    Header header;
    header.Tag = Magic;
    header.Version = FormatVersion;
    header.ScaleBits = ScaleBitsOf(tempScale_);
    header.Source = source_;
    header.Sums = {firstSum_, sum.value_or(0)};
    std::int64_t start = 0;
    // The close is checked before the rename because some write errors are reported only there.
    if (!sum || !WriteAt(temp_.Get(), start, BytesOf(header)) || ::close(temp_.Release()) != 0) {
        DropSet();
        return;
    }
    const std::string name = FileNameFor(tempScale_);
    if (::renameat(folderFd_.Get(), tempName_.c_str(), folderFd_.Get(), name.c_str()) != 0) {
        DropSet();
        return;
    }
    // The file now has its final name; clearing the temporary one leaves DropSet nothing to
    // delete. KeepFewSets works through folderFd_, so that is closed last.
    tempName_.clear();
    KeepFewSets();
    folderFd_ = FileDescriptor();
}

// Can be called at any time, also twice or with no set begun. The file is deleted through
// folderFd_, so the folder is closed after that.
void PictureCache::DropSet()
{
    temp_ = FileDescriptor();
    if (!tempName_.empty() && folderFd_.Get() >= 0)
        ::unlinkat(folderFd_.Get(), tempName_.c_str(), 0);
    tempName_.clear();
    folderFd_ = FileDescriptor();
}

// Needs folderFd_ open. Links and anything else that is not a regular file are passed over. Age is
// the time of the last write, which reading a set does not renew.
void PictureCache::KeepFewSets() const
{
    struct Kept {
        std::string Name;
        std::int64_t Seconds;
        long Nanoseconds;
    };
    std::vector<Kept> sets;
    const auto now = ::time(nullptr);
    for (const std::string& name : FolderNames(folderFd_.Get())) {
        struct stat st {};
        if (::fstatat(folderFd_.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        const bool partial = name.starts_with(PartialPrefix) && name.ends_with(PartialSuffix);
        // Left by a start that ended while writing; one still writing is given time.
        if (partial && now - st.st_mtim.tv_sec > 60)
            ::unlinkat(folderFd_.Get(), name.c_str(), 0);
        else if (name.starts_with(SetPrefix))
            sets.push_back({name, st.st_mtim.tv_sec, st.st_mtim.tv_nsec});
    }
    std::sort(sets.begin(), sets.end(), [](const Kept& a, const Kept& b) {
        return a.Seconds != b.Seconds ? a.Seconds > b.Seconds : a.Nanoseconds > b.Nanoseconds;
    });
    // The newest come first, so with five sets those at index 3 and 4 are deleted.
    for (std::size_t i = KeptPictureSets; i < sets.size(); ++i)
        ::unlinkat(folderFd_.Get(), sets[i].Name.c_str(), 0);
}

} // namespace corvane
