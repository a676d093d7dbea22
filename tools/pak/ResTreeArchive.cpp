#include "tools/pak/ResTreeArchive.h"

#include "resources/ResLayout.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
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

    bool operator<(const SourceFile& o) const { return Folder != o.Folder ? Folder < o.Folder : Name < o.Name; }
};

std::optional<std::size_t> FolderIndex(const std::string& name)
{
    for (std::size_t i = 0; i < EntryPrefixes.size(); ++i)
        if (EqualsNoCase(name, EntryPrefixes[i].Folder))
            return i;
    return std::nullopt;
}

ResourceResult ReadWholeFile(const fs::path& path, std::vector<std::uint8_t>& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ResourceResult::FromErrno(errno != 0 ? errno : EIO, "cannot open " + path.string());
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad())
        return ResourceResult::FromErrno(EIO, "cannot read " + path.string());
    return ResourceResult::Success();
}

ResourceResult CollectFolder(const fs::path& folder, std::size_t index, std::vector<SourceFile>& files,
                             std::ostream& warnings)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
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
        if (!index || !it->is_directory()) {
            warnings << "corvane-pak: skipped " << it->path().string() << ": not one of the resource folders\n";
            continue;
        }
        if (auto r = CollectFolder(it->path(), *index, files, warnings); !r.Ok())
            return r;
    }
    if (ec)
        return ResourceResult::FromErrno(ec.value(), "cannot list " + tree.string());
    std::sort(files.begin(), files.end());
    return ResourceResult::Success();
}

} // namespace

ResourceResult AddResTree(const fs::path& tree, PakWriter& writer, std::ostream& warnings)
{
    std::vector<SourceFile> files;
    if (auto r = CollectTree(tree, files, warnings); !r.Ok())
        return r;
    for (const std::string_view marker : AcceptedMarkers)
        if (auto r = writer.Add(std::string(marker), {}); !r.Ok())
            return r;
    for (const SourceFile& f : files) {
        // The unpacker would skip such a name; refuse it here instead.
        if (const auto why = UnsafeFileNameReason(f.Name); !why.empty())
            return ResourceResult::Failure(ResourceError::BadEntryName, f.Path.string() + ": " + std::string(why));
        std::vector<std::uint8_t> data;
        if (auto r = ReadWholeFile(f.Path, data); !r.Ok())
            return r;
        if (auto r = writer.Add(std::string(EntryPrefixes[f.Folder].Prefix) + f.Name, std::move(data)); !r.Ok())
            return ResourceResult::Failure(r.Error, f.Path.string() + ": " + r.Reason);
    }
    return ResourceResult::Success();
}

} // namespace corvane
