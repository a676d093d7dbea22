/*
 * Collects the files of a resource folder tree and adds them to a PakWriter as archive entries.
 * Listing, sorting and the check for clashing names come first, and only then are the markers
 * added and the files read, one at a time. Items that don't belong are skipped with a warning,
 * whereas unreadable folders, bad names and oversized files end the work with a failure. After a
 * failure the writer may already hold some entries, so the caller should not write it out.
 */
#include "tools/pak/ResTreeArchive.h"

#include "io/FolderIo.h"
#include "resources/ResLayout.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <ostream>
#include <system_error>
#include <vector>

namespace corvane {

namespace fs = std::filesystem;

namespace {

struct SourceFile {
    std::size_t Folder = 0; // index into EntryPrefixes
    std::string Name;
    fs::path Path;

    // Orders by the position in EntryPrefixes, then by name. Directory listings come in no fixed
    // order, so without this the entry order could differ between runs on the same tree.
    bool operator<(const SourceFile& o) const { return Folder != o.Folder ? Folder < o.Folder : Name < o.Name; }
};

// Case is ignored, so on a case-sensitive file system two folders differing only in case share one
// index, and their files are checked against each other for clashes.
std::optional<std::size_t> FolderIndex(const std::string& name)
{
    for (std::size_t i = 0; i < EntryPrefixes.size(); ++i)
        if (EqualsNoCase(name, EntryPrefixes[i].Folder))
            return i;
    return std::nullopt;
}

// The largest file one entry can hold: its offset and size must fit the
// format's 32-bit fields beside the header and the directory.
constexpr std::int64_t MaxEntryBytes = std::numeric_limits<std::int32_t>::max() - (1 << 20);

bool IsLink(const fs::directory_entry& entry)
{
    std::error_code ec;
    return entry.is_symlink(ec);
}

ResourceResult CollectFolder(const fs::path& folder, std::size_t index, std::vector<SourceFile>& files,
                             std::ostream& warnings)
{
    std::error_code ec;
    // The error_code forms end the loop on a failure instead of throwing; ec is examined after the
    // loop to tell a failure from a normal end.
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // Must come before the regular-file test, which follows links and would accept a link to a
        // file.
        if (IsLink(*it)) {
            warnings << "corvane-pak: skipped " << it->path().string() << ": a symbolic link is not followed\n";
            continue;
        }
        // Subfolders end up here as well: the listing goes one level deep.
        if (!it->is_regular_file()) {
            warnings << "corvane-pak: skipped " << it->path().string() << ": not a regular file\n";
            continue;
        }
        files.push_back({index, it->path().filename().string(), it->path()});
    }
    if (ec)
        return ResourceResult::FromErrno(ec.value(), "cannot list " + folder.string());
    return ResourceResult::Success();
}

ResourceResult CollectTree(const fs::path& tree, std::vector<SourceFile>& files, std::ostream& warnings)
{
    std::error_code ec;
    if (!fs::is_directory(tree, ec))
        return ResourceResult::Failure(ResourceError::NotAFolder, tree.string() + " is not a folder");
    for (fs::directory_iterator it(tree, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const auto index = FolderIndex(it->path().filename().string());
        // Links are reported as such only under a resource folder's name; the rest fall through to
        // the next test.
        if (index && IsLink(*it)) {
            warnings << "corvane-pak: skipped " << it->path().string() << ": a symbolic link is not followed\n";
            continue;
        }
        if (!index || !it->is_directory()) {
            warnings << "corvane-pak: skipped " << it->path().string() << ": not one of the resource folders\n";
            continue;
        }
        if (auto r = CollectFolder(it->path(), *index, files, warnings); !r.Ok())
            return r;
    }
    if (ec)
        return ResourceResult::FromErrno(ec.value(), "cannot list " + tree.string());
    // RefuseCaseTwins relies on this order, as it expects the files of one folder to stand
    // together.
    std::sort(files.begin(), files.end());
    return ResourceResult::Success();
}

// The unpacker writes names that differ only in case to one file.
ResourceResult RefuseCaseTwins(const std::vector<SourceFile>& files)
{
    // Compares all pairs within a folder, not just neighbours: "B", "a", "b" sort in that order,
    // so the twins "B" and "b" are not adjacent.
    for (std::size_t i = 0; i < files.size(); ++i)
        for (std::size_t k = i + 1; k < files.size() && files[k].Folder == files[i].Folder; ++k)
            if (EqualsNoCase(files[i].Name, files[k].Name))
                return ResourceResult::Failure(ResourceError::BadEntryName,
                                               files[i].Path.string() + " and " + files[k].Path.string()
                                                   + " would be the same entry");
    return ResourceResult::Success();
}

} // namespace

ResourceResult AddResTree(const fs::path& tree, PakWriter& writer, std::ostream& warnings)
{
    std::vector<SourceFile> files;
    if (auto r = CollectTree(tree, files, warnings); !r.Ok())
        return r;
    if (auto r = RefuseCaseTwins(files); !r.Ok())
        return r;
    // The markers are entries without data and go in ahead of the files.
    for (const std::string_view marker : AcceptedMarkers)
        if (auto r = writer.Add(std::string(marker), {}); !r.Ok())
            return r;
    // Bytes read so far. Each file may use only what is left of MaxEntryBytes, so the limit covers
    // the sum of all files: after 1000000000 bytes the next may have at most 1146435071.
    std::int64_t total = 0;
    for (const SourceFile& f : files) {
        // The unpacker would skip such a name; refuse it here instead.
        if (const auto why = UnsafeFileNameReason(f.Name); !why.empty())
            return ResourceResult::Failure(ResourceError::BadEntryName, f.Path.string() + ": " + std::string(why));
        std::vector<std::uint8_t> data;
        // Opened without following a link planted since the listing; the size
        // is checked before anything is read.
        if (auto r = ReadWholeFileAt(AT_FDCWD, f.Path.string(), MaxEntryBytes - total, data, f.Path.string());
            !r.Ok())
            return r;
        // Counted before the next statement moves the data away.
        total += static_cast<std::int64_t>(data.size());
        if (auto r = writer.Add(std::string(EntryPrefixes[f.Folder].Prefix) + f.Name, std::move(data)); !r.Ok())
            return ResourceResult::Failure(r.Error, f.Path.string() + ": " + r.Reason);
    }
    return ResourceResult::Success();
}

} // namespace corvane
