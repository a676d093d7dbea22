#include "resources/Cleanup.h"

#include "io/FileIo.h"
#include "io/FolderIo.h"
#include "resources/ResLayout.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace fs = std::filesystem;

namespace {

bool IsResSubfolder(std::string_view name)
{
    return std::any_of(ResSubfolders.begin(), ResSubfolders.end(),
                       [&](std::string_view f) { return EqualsNoCase(name, f); });
}

bool IsTreeName(std::string_view name) { return EqualsNoCase(name, ResFolder) || name.starts_with(StagingPrefix); }

std::string Joined(const std::string& base, const std::string& name)
{
    if (base.empty() || base.back() == '/')
        return base + name;
    return base + "/" + name;
}

// 0: not there; else the st_mode of what is there, links not followed.
mode_t ModeAt(int folder, const std::string& name)
{
    struct stat st {};
    return ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? st.st_mode : 0;
}

void Unlink(int folder, const std::string& name, int flags, const std::string& shown, CleanupResult& result)
{
    if (::unlinkat(folder, name.c_str(), flags) != 0 && errno != ENOENT)
        result.Left.push_back(shown + ": " + std::strerror(errno));
}

void LeaveInPlace(const std::string& shown, CleanupResult& result)
{
    result.Left.push_back(shown + ": not a file the unpacker writes; left in place");
}

void ClearSubfolder(int res, const std::string& name, const std::string& shown, CleanupResult& result)
{
    FileDescriptor folder;
    if (auto r = OpenFolderAt(res, name, folder, shown); !r.Ok()) {
        result.Left.push_back(r.Reason);
        return;
    }
    for (const std::string& child : FolderNames(folder.Get())) {
        const std::string childShown = Joined(shown, child);
        // An empty folder planted where a file belongs goes; a full one stays.
        if (S_ISDIR(ModeAt(folder.Get(), child))) {
            if (::unlinkat(folder.Get(), child.c_str(), AT_REMOVEDIR) != 0)
                LeaveInPlace(childShown, result);
        } else
            Unlink(folder.Get(), child, 0, childShown, result);
    }
    Unlink(res, name, AT_REMOVEDIR, shown, result);
}

// A staging folder holds nothing but what an unpack wrote, so every file in
// it goes; in "res" a file of someone else's may stand beside the folders.
void ClearTree(int parent, const std::string& name, const std::string& shown, CleanupResult& result)
{
    const bool staging = name.starts_with(StagingPrefix);
    FileDescriptor res;
    if (auto r = OpenFolderAt(parent, name, res, shown); !r.Ok()) {
        result.Left.push_back(r.Reason);
        return;
    }
    for (const std::string& child : FolderNames(res.Get())) {
        const std::string childShown = Joined(shown, child);
        const mode_t mode = ModeAt(res.Get(), child);
        if (S_ISLNK(mode) || (staging && mode != 0 && !S_ISDIR(mode)))
            Unlink(res.Get(), child, 0, childShown, result);
        else if (S_ISDIR(mode) && IsResSubfolder(child))
            ClearSubfolder(res.Get(), child, childShown, result);
        else if (mode != 0)
            LeaveInPlace(childShown, result);
    }
    Unlink(parent, name, AT_REMOVEDIR, shown, result);
}

} // namespace

void RemoveTreeAt(int parent, const std::string& name, const std::string& shown, CleanupResult& result)
{
    const mode_t mode = ModeAt(parent, name);
    if (mode == 0)
        return;
    if (S_ISDIR(mode))
        ClearTree(parent, name, shown, result);
    else // a link, file, FIFO or socket where the tree belongs: only the name goes
        Unlink(parent, name, 0, shown, result);
}

void RemoveUnpackedTrees(int appFolder, const std::string& shownBase, CleanupResult& result)
{
    for (const std::string& name : FolderNames(appFolder))
        if (IsTreeName(name))
            RemoveTreeAt(appFolder, name, Joined(shownBase, name), result);
}

bool TreeComplete(int appFolder)
{
    const std::optional<std::string> res = FindNoCase(appFolder, ResFolder);
    FileDescriptor tree;
    return res && OpenFolderAt(appFolder, *res, tree, *res).Ok() && MarkerInTree(tree.Get());
}

bool MarkerInTree(int tree)
{
    // The marker's path inside the tree: what follows "res/".
    std::string_view rest = MarkerFile.substr(ResFolder.size() + 1);
    FileDescriptor folder(::dup(tree));
    while (true) {
        const auto cut = rest.find('/');
        const std::optional<std::string> name = FindNoCase(folder.Get(), rest.substr(0, cut));
        if (!name)
            return false;
        if (cut == std::string_view::npos)
            return S_ISREG(ModeAt(folder.Get(), *name));
        FileDescriptor next;
        if (!OpenFolderAt(folder.Get(), *name, next, *name).Ok())
            return false;
        folder = std::move(next);
        rest = rest.substr(cut + 1);
    }
}

bool MarkerPresent(const fs::path& appPath)
{
    // Folders may be links here: the clean-up of a "res" that is a link
    // removes the link.
    FileDescriptor base;
    if (!OpenFolder(appPath.string(), base).Ok())
        return false;
    std::string_view rest = MarkerFile;
    FileDescriptor folder = std::move(base);
    while (true) {
        const auto cut = rest.find('/');
        const std::optional<std::string> name = FindNoCase(folder.Get(), rest.substr(0, cut));
        if (!name)
            return false;
        if (cut == std::string_view::npos) {
            struct stat st {};
            return ::fstatat(folder.Get(), name->c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
        }
        FileDescriptor next(::openat(folder.Get(), name->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (next.Get() < 0)
            return false;
        folder = std::move(next);
        rest = rest.substr(cut + 1);
    }
}

CleanupResult DeleteUnpackedResources(const fs::path& appPath, bool forceCleanup)
{
    CleanupResult result;
    if (!MarkerPresent(appPath) && !forceCleanup)
        return result;
    result.Ran = true;
    FileDescriptor app;
    if (auto r = OpenFolder(appPath.string(), app); !r.Ok()) {
        if (r.Error != ResourceError::System || r.Errno != ENOENT)
            result.Left.push_back(r.Reason);
        return result;
    }
    RemoveUnpackedTrees(app.Get(), appPath.string(), result);
    return result;
}

} // namespace corvane
