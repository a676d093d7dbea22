/*
 * Looks up, lists, reads and creates files relative to folder descriptors, matching names without
 * regard to ASCII case. A tree read splits the relative path, finds each component's spelling on
 * disk, opens it inside the folder before it and reads the last one as a file. TreeReader keeps
 * the folders it has opened, each with an index built when first needed, so later reads reuse
 * both. The reading functions fill their out buffer only on success, while the shown path is
 * updated along the way for error messages.
 */
#include "io/FolderIo.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

// Works on ASCII alone and ignores the locale, so bytes of accented or multibyte characters
// compare as they are.
char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Asks about the name itself, so a link counts as existing even if its target is gone. A failure
// of any kind reads as absent.
bool Exists(int folder, const std::string& name)
{
    struct stat st {};
    return ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

ResourceResult OpenError(int e, const std::string& shown)
{
    if (e == ELOOP)
        return ResourceResult::Failure(ResourceError::NotRegularFile,
                                       shown + " is a symbolic link; it is not followed");
    if (e == ENOTDIR)
        return ResourceResult::Failure(ResourceError::NotAFolder, shown + " is not a folder");
    return ResourceResult::FromErrno(e, "cannot open " + shown);
}

// Empty parts are dropped, so leading, doubled and trailing separators do not matter: "a\b//c/"
// gives a, b, c. The parts are views into relative's text and must not outlive it.
std::vector<std::string_view> Components(std::string_view relative)
{
    std::vector<std::string_view> parts;
    while (!relative.empty()) {
        const auto cut = relative.find_first_of("/\\");
        const std::string_view part = relative.substr(0, cut);
        relative = cut == std::string_view::npos ? std::string_view() : relative.substr(cut + 1);
        if (!part.empty())
            parts.push_back(part);
    }
    return parts;
}

std::string Joined(const std::string& base, const std::string& name)
{
    // An empty base yields the bare name, which is how TreeReader's keys begin without a slash.
    if (base.empty() || base.back() == '/')
        return base + name;
    return base + "/" + name;
}

} // namespace

ResourceResult OpenFolder(const std::string& path, FileDescriptor& out)
{
    FileDescriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0)
        return OpenError(errno, path);
    out = std::move(folder);
    return ResourceResult::Success();
}

ResourceResult OpenFolderAt(int parent, const std::string& name, FileDescriptor& out, const std::string& shown)
{
    FileDescriptor folder(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.Get() < 0)
        return OpenError(errno, shown);
    out = std::move(folder);
    return ResourceResult::Success();
}

// A folder that cannot be opened for listing gives an empty list, so callers cannot tell it from
// an empty folder. The order is whatever readdir delivers.
std::vector<std::string> FolderNames(int folder)
{
    std::vector<std::string> names;
    // fdopendir owns the descriptor it is given, so it gets its own copy,
    // opened afresh to start reading at the first name.
    const int copy = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (copy < 0)
        return names;
    DIR* dir = ::fdopendir(copy);
    if (dir == nullptr) {
        ::close(copy);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        // This view points into readdir's own storage, which the next call may overwrite;
        // emplace_back makes the lasting copy.
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    // The sizes must be compared first, because this form of std::equal reads as many characters
    // of b as a has.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerChar(x) == LowerChar(y); });
}

std::string NoCaseKey(std::string_view name)
{
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(), LowerChar);
    return key;
}

// With "Card.bmp" and "card.bmp" on disk, "card.bmp" finds itself, while "CARD.BMP" finds
// "Card.bmp", since upper case sorts before lower case in ASCII. Choosing the smallest keeps the
// result independent of the listing order.
std::optional<std::string> FindNoCase(int folder, std::string_view name)
{
    const std::string exact(name);
    if (Exists(folder, exact))
        return exact;
    std::optional<std::string> best;
    for (std::string& candidate : FolderNames(folder))
        if (EqualsNoCase(candidate, name) && (!best || candidate < *best))
            best = std::move(candidate);
    return best;
}

FolderIndex::FolderIndex(int folder)
{
    for (const std::string& name : FolderNames(folder))
        Add(name);
}

// Gives the same choice as FindNoCase but from the stored names alone, without asking the disk.
std::optional<std::string> FolderIndex::Find(std::string_view name) const
{
    const auto found = byKey_.find(NoCaseKey(name));
    if (found == byKey_.end())
        return std::nullopt;
    const std::vector<std::string>& names = found->second;
    // The binary search relies on the sorted order kept by Add. front() is valid because Remove
    // drops a key along with its last name.
    if (std::binary_search(names.begin(), names.end(), name))
        return std::string(name);
    return names.front();
}

void FolderIndex::Add(const std::string& name)
{
    std::vector<std::string>& names = byKey_[NoCaseKey(name)];
    // The insertion point keeps the list sorted, and a name already there is not added twice.
    const auto at = std::lower_bound(names.begin(), names.end(), name);
    if (at == names.end() || *at != name)
        names.insert(at, name);
}

void FolderIndex::Remove(const std::string& name)
{
    const auto found = byKey_.find(NoCaseKey(name));
    if (found == byKey_.end())
        return;
    std::vector<std::string>& names = found->second;
    const auto at = std::lower_bound(names.begin(), names.end(), name);
    if (at != names.end() && *at == name)
        names.erase(at);
    // An empty list left under its key would break Find, which takes the first name without
    // checking.
    if (names.empty())
        byKey_.erase(found);
}

ResourceResult OpenFileAt(int folder, const std::string& name, ReadableFile& out, const std::string& shown)
{
    // O_NONBLOCK: a FIFO planted here must not stall the open.
    FileDescriptor file(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) {
        // Kept before the message strings are built, as they may change errno.
        const int e = errno;
        if (e == ENXIO) // a socket
            return ResourceResult::Failure(ResourceError::NotRegularFile, shown + " is not a regular file");
        return OpenError(e, shown);
    }
    struct stat st {};
    if (::fstat(file.Get(), &st) != 0)
        return ResourceResult::FromErrno(errno, "cannot examine " + shown);
    if (!S_ISREG(st.st_mode))
        return ResourceResult::Failure(ResourceError::NotRegularFile, shown + " is not a regular file");
    out.File = std::move(file);
    out.Size = static_cast<std::int64_t>(st.st_size);
    return ResourceResult::Success();
}

ResourceResult ReadWholeFileAt(int folder, const std::string& name, std::int64_t maxBytes,
                               std::vector<std::uint8_t>& out, const std::string& shown)
{
    ReadableFile file;
    if (auto r = OpenFileAt(folder, name, file, shown); !r.Ok())
        return r;
    // Checked before the buffer is allocated, so the limit also bounds the memory used. A file of
    // exactly maxBytes is accepted.
    if (file.Size > maxBytes)
        return ResourceResult::Failure(ResourceError::FileTooLarge,
                                       shown + " is " + std::to_string(file.Size) + " bytes, more than the "
                                           + std::to_string(maxBytes) + " a resource file may have");
    // The size was taken at opening. A file that shrinks since then fails in ReadExactly, and
    // bytes added since then are not read.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.Size));
    if (auto r = ReadExactly(file, 0, bytes, shown); !r.Ok())
        return r;
    out = std::move(bytes);
    return ResourceResult::Success();
}

ResourceResult CreateFileAt(int folder, const std::string& name, std::span<const std::uint8_t> data,
                            const std::string& shown)
{
    // O_EXCL makes the call fail if the name is already taken, even by a link. Mode 0600 lets only
    // the owner read or write the new file.
    FileDescriptor file(::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.Get() < 0)
        return ResourceResult::FromErrno(errno, "cannot create " + shown);
    if (auto r = WriteAll(file, data, shown); !r.Ok())
        return r;
    // The explicit close lets a late write error reach the caller; the released descriptor is not
    // closed a second time.
    if (::close(file.Release()) != 0)
        return ResourceResult::FromErrno(errno, "cannot close " + shown);
    return ResourceResult::Success();
}

ResourceResult ReadTreeFile(const std::string& base, std::string_view relative, std::int64_t maxBytes,
                            std::vector<std::uint8_t>& out, std::string& shown)
{
    // The reader lives for this one call, so folders and indexes are opened afresh each time.
    return TreeReader(base).Read(relative, maxBytes, out, shown);
}

std::optional<std::string> TreeReader::Find(Folder& folder, std::string_view name)
{
    const std::string exact(name);
    // The disk is asked first, so a name spelled exactly needs no index and is found even if it
    // appeared after the index was read. Other spellings are matched against the names present
    // when the index was built.
    if (Exists(folder.Descriptor.Get(), exact))
        return exact;
    if (!folder.Index)
        folder.Index.emplace(folder.Descriptor.Get());
    return folder.Index->Find(name);
}

ResourceResult TreeReader::Read(std::string_view relative, std::int64_t maxBytes, std::vector<std::uint8_t>& out,
                                std::string& shown)
{
    shown = base_;
    // After a failed open the descriptor is still -1, so the next Read tries base again.
    if (root_.Descriptor.Get() < 0) {
        if (auto r = OpenFolder(base_, root_.Descriptor); !r.Ok())
            return r;
    }
    const std::vector<std::string_view> parts = Components(relative);
    // A path that is empty or only separators names base itself, which is a folder.
    if (parts.empty())
        return ResourceResult::Failure(ResourceError::NotRegularFile, base_ + " is not a regular file");
    Folder* at = &root_;
    std::string onDisk; // of at, relative to base
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // A name not found is kept as written, so the open below reports the error and shown tells
        // how far the path got. With base "data" and "gfx/cards.bmp" on disk, "GFX\Cards.bmp"
        // makes shown "data/gfx" and then "data/gfx/cards.bmp".
        const std::string name = Find(*at, parts[i]).value_or(std::string(parts[i]));
        shown = Joined(shown, name);
        if (i + 1 == parts.size())
            return ReadWholeFileAt(at->Descriptor.Get(), name, maxBytes, out, shown);
        // Keyed by the spelling on disk, so "GFX" and "gfx" share one open folder and one index
        // when both resolve to the same name.
        onDisk = Joined(onDisk, name);
        const auto known = folders_.find(onDisk);
        if (known != folders_.end()) {
            at = &known->second;
            continue;
        }
        Folder next;
        if (auto r = OpenFolderAt(at->Descriptor.Get(), name, next.Descriptor, shown); !r.Ok())
            return r;
        // Stored only after a successful open, so a folder that failed is tried again by a later
        // read.
        at = &folders_.emplace(onDisk, std::move(next)).first->second;
    }
    return ResourceResult::Success();
}

} // namespace corvane
