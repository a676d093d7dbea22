#pragma once
// Folders held open by descriptor. Every name is looked up inside a folder
// that is already open, never from the top again, and no component is a
// symbolic link: a folder swapped or linked while we work can redirect
// neither a read, a write nor a delete.

#include "io/FileIo.h"
#include "io/ResourceResult.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvane {

// The largest resource file read into memory: a 4096x4096 picture at 32 bits
// with room for its header.
inline constexpr std::int64_t MaxResourceFileBytes = 4096LL * 4096 * 4 + (1 << 20);

// The folder at path (which may be reached through links: it is the caller's).
ResourceResult OpenFolder(const std::string& path, FileDescriptor& out);

// The folder name inside parent; a link or anything but a folder is refused.
ResourceResult OpenFolderAt(int parent, const std::string& name, FileDescriptor& out, const std::string& shown);

// Every name in the folder but "." and "..".
std::vector<std::string> FolderNames(int folder);

// Names are compared ignoring ASCII letter case, as on the system the
// archive was made for.
bool EqualsNoCase(std::string_view a, std::string_view b);

// The key of a name matched ignoring case: its ASCII letters in lower case.
std::string NoCaseKey(std::string_view name);

// The exact name if something of that name is in folder, else the smallest
// name equal to it ignoring ASCII case, else nothing. One lookup reads the
// whole folder; for many in one folder, use a FolderIndex.
std::optional<std::string> FindNoCase(int folder, std::string_view name);

// The names of one folder by their lower-case key, read from the folder at
// most once: a lookup then costs a hash, however many names the folder
// holds. Whoever adds or removes a name there says so here.
class FolderIndex {
public:
    FolderIndex() = default; // an empty folder, as one just made
    explicit FolderIndex(int folder);

    // As FindNoCase.
    std::optional<std::string> Find(std::string_view name) const;
    void Add(const std::string& name);
    void Remove(const std::string& name);

private:
    // Each key's names in order, so the first is the smallest.
    std::unordered_map<std::string, std::vector<std::string>> byKey_;
};

// Opens a regular file inside folder for reading; FIFOs, sockets, devices,
// folders and links are refused without waiting on them.
ResourceResult OpenFileAt(int folder, const std::string& name, ReadableFile& out, const std::string& shown);

// Reads the whole file, refusing one larger than maxBytes before reading.
ResourceResult ReadWholeFileAt(int folder, const std::string& name, std::int64_t maxBytes,
                               std::vector<std::uint8_t>& out, const std::string& shown);

// Creates a new file inside folder (never an existing one, never through a
// link), writes data and closes it.
ResourceResult CreateFileAt(int folder, const std::string& name, std::span<const std::uint8_t> data,
                            const std::string& shown);

// Reads base/relative ("/" or "\" between components), each component matched
// ignoring case as FindNoCase does and walked by descriptor. shown is set to
// the path on disk (or as far as it was found) for reports.
ResourceResult ReadTreeFile(const std::string& base, std::string_view relative, std::int64_t maxBytes,
                            std::vector<std::uint8_t>& out, std::string& shown);

// ReadTreeFile for many files of one tree: base is opened once, at the first
// read, every folder on the way once, and a name that is not on disk as
// written is looked up in an index of its folder read once, so reading many
// files costs no more than the names on disk.
class TreeReader {
public:
    explicit TreeReader(std::string base) : base_(std::move(base)) {}

    ResourceResult Read(std::string_view relative, std::int64_t maxBytes, std::vector<std::uint8_t>& out,
                        std::string& shown);

private:
    struct Folder {
        FileDescriptor Descriptor;
        std::optional<FolderIndex> Index; // read at the first name not found as written
    };
    // The name on disk of name inside folder, as FindNoCase finds it.
    std::optional<std::string> Find(Folder& folder, std::string_view name);

    std::string base_;
    Folder root_;
    // Folders below base by their path on disk, relative to base.
    std::map<std::string, Folder> folders_;
};

} // namespace corvane
