/*
 * Finds and deletes unpacked resource trees with one walker, TreeWalk, run first to check and then
 * to remove. DeleteUnpackedResources drives it: marker or force, open the folder, collect
 * ForeignEntries, and go on to RemoveUnpackedTrees when that list is empty. All problems, from
 * foreign files to failed system calls, gather as lines in CleanupResult::Left, and the walker
 * also reads its growth to decide whether a folder can go. Removal runs from the contents up,
 * since a folder must be empty before it can be unlinked.
 */
#include "resources/Cleanup.h"

#include "io/FileIo.h"
#include "io/FolderIo.h"
#include "resources/ResLayout.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace fs = std::filesystem;

namespace {

bool IsRes(std::string_view name) { return EqualsNoCase(name, ResFolder); }

// The prefixes must match in exact case, unlike "res" in IsRes; RandomTreeName puts them in front
// unchanged.
bool IsUntrusted(std::string_view name) { return name.starts_with(StagingPrefix) || name.starts_with(RetiredPrefix); }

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
    // The st_mode of an existing entry carries its type bits and so is not 0, which leaves 0 free
    // to mean that nothing was found.
    return ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? st.st_mode : 0;
}

// A folder that cannot be opened counts as not empty, so Subfolder reports it instead of trying to
// remove it.
bool EmptyFolderAt(int parent, const std::string& name)
{
    FileDescriptor folder;
    return OpenFolderAt(parent, name, folder, name).Ok() && FolderNames(folder.Get()).empty();
}

// Deeper than anything an unpack makes, and a bound on the walk.
constexpr int DeepestUntrusted = 8;

// One walk for the check and for the deletion, so that they cannot disagree
// on what is the game's. A check only notes what is not; a deletion removes
// the rest and leaves that.
class TreeWalk {
public:
    TreeWalk(const TreeNames& names, bool remove, CleanupResult& result, const RemovalObserver& observer)
        : names_(names), remove_(remove), result_(result), observer_(observer)
    {
    }

    // A tree folder: "res" by the names, a staging or retired folder whole.
    void Tree(int parent, const std::string& name, const std::string& shown)
    {
        // The mode comes from the entry itself, so a link to a folder is not S_ISDIR here and goes
        // to Placeholder; its target is not entered.
        const mode_t mode = ModeAt(parent, name);
        if (mode == 0)
            return;
        if (!S_ISDIR(mode)) {
            Placeholder(parent, name, mode, shown);
            return;
        }
        // In a check Whole returns at once, so the contents of staging and retired folders add no
        // lines and cannot hold up a deletion.
        if (IsUntrusted(name)) {
            Whole(parent, name, shown, 0);
            return;
        }
        FileDescriptor tree;
        if (auto r = OpenFolderAt(parent, name, tree, shown); !r.Ok()) {
            result_.Left.push_back(r.Reason);
            return;
        }
        // Left may already hold lines from other trees, so its growth is what counts: with 2 lines
        // before and 3 after, something in this tree stayed and the tree folder is not unlinked.
        const std::size_t leftBefore = result_.Left.size();
        for (const std::string& child : FolderNames(tree.Get())) {
            const std::string childShown = Joined(shown, child);
            // The index says which resource folder this is, and Subfolder hands it to Holds so
            // that a file name is looked up for its own folder.
            const std::optional<std::size_t> index = ResSubfolderIndex(child);
            const mode_t childMode = ModeAt(tree.Get(), child);
            if (!index)
                result_.Left.push_back(childShown
                                       + (S_ISDIR(childMode) ? " is a folder the game does not make"
                                                             : " is not a file the game writes"));
            else if (S_ISDIR(childMode))
                Subfolder(tree.Get(), child, *index, childShown);
            else if (childMode != 0)
                Placeholder(tree.Get(), child, childMode, childShown);
        }
        if (result_.Left.size() == leftBefore)
            Unlink(parent, name, AT_REMOVEDIR, shown);
    }

private:
    // Only the game makes these private folders: all they hold goes, links as links.
    void Whole(int parent, const std::string& name, const std::string& shown, int depth)
    {
        if (!remove_)
            return;
        if (S_ISDIR(ModeAt(parent, name))) {
            // The tree folder itself is depth 0, so folders down to depth 8 are entered and one at
            // depth 9 is left. The folders around it are then not empty, so their own unlinks fail
            // and add lines as well.
            if (depth > DeepestUntrusted) {
                result_.Left.push_back(shown + " lies deeper than anything the game makes; left in place");
                return;
            }
            FileDescriptor folder;
            if (auto r = OpenFolderAt(parent, name, folder, shown); !r.Ok()) {
                result_.Left.push_back(r.Reason);
                return;
            }
            // The contents go before the folder, as AT_REMOVEDIR fails on a folder that still
            // holds something.
            for (const std::string& child : FolderNames(folder.Get()))
                Whole(folder.Get(), child, Joined(shown, child), depth + 1);
            Unlink(parent, name, AT_REMOVEDIR, shown);
        } else {
            Unlink(parent, name, 0, shown);
        }
    }

    void Subfolder(int tree, const std::string& name, std::size_t index, const std::string& shown)
    {
        FileDescriptor folder;
        if (auto r = OpenFolderAt(tree, name, folder, shown); !r.Ok()) {
            result_.Left.push_back(r.Reason);
            return;
        }
        const std::size_t leftBefore = result_.Left.size();
        for (const std::string& child : FolderNames(folder.Get())) {
            const std::string childShown = Joined(shown, child);
            // The name is tested before the kind of entry, so an unknown name stays whether it is
            // a file, a link or an empty folder.
            if (!names_.Holds(index, child)) {
                result_.Left.push_back(childShown + " is not a file the game writes");
                continue;
            }
            const mode_t mode = ModeAt(folder.Get(), child);
            // The name alone decides here: a file under a name from the archive goes whatever its
            // contents.
            if (!S_ISDIR(mode)) {
                Unlink(folder.Get(), child, 0, childShown);
            } else if (!EmptyFolderAt(folder.Get(), child)) {
                result_.Left.push_back(childShown + " is a folder that is not empty where the game writes a file");
            } else {
                Unlink(folder.Get(), child, AT_REMOVEDIR, childShown);
            }
        }
        if (result_.Left.size() == leftBefore)
            Unlink(tree, name, AT_REMOVEDIR, shown);
    }

    // Where the game makes a folder: a file may be someone's; a link, FIFO
    // or socket is only a name.
    void Placeholder(int folder, const std::string& name, mode_t mode, const std::string& shown)
    {
        if (S_ISREG(mode))
            result_.Left.push_back(shown + " is a file where the game makes a folder");
        else
            Unlink(folder, name, 0, shown);
    }

    // A check returns before the observer is called or the disk is touched; the two passes differ
    // here and in Whole.
    void Unlink(int folder, const std::string& name, int flags, const std::string& shown)
    {
        if (!remove_)
            return;
        if (observer_)
            observer_();
        // ENOENT is no failure: the entry is already gone, which is what the deletion wants.
        if (::unlinkat(folder, name.c_str(), flags) != 0 && errno != ENOENT)
            result_.Left.push_back(shown + ": " + std::strerror(errno));
    }

    const TreeNames& names_;
    bool remove_;
    CleanupResult& result_;
    const RemovalObserver& observer_;
};

// Renames the tree name to a fresh retired name in one step; empty when it
// cannot be renamed (why is in result).
std::string Retire(int app, const std::string& name, const std::string& shown, CleanupResult& result)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string retired = RandomTreeName(RetiredPrefix);
        // Both names are relative to app, so the tree stays in the same folder. RENAME_NOREPLACE
        // makes the call fail with EEXIST when the random name is taken, and the loop then draws
        // another.
        int done = ::renameat2(app, name.c_str(), app, retired.c_str(), RENAME_NOREPLACE);
        if (done != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // Where the flag is not supported, plain renameat could replace an empty folder of
            // that name, so the name is looked up first. A taken name uses up one of the 100
            // attempts.
            if (ModeAt(app, retired) != 0)
                continue;
            done = ::renameat(app, name.c_str(), app, retired.c_str());
        }
        if (done == 0)
            return retired;
        // Other errors, such as missing permission, do not depend on the name drawn, so another
        // attempt would not help.
        if (errno != EEXIST) {
            result.Left.push_back(shown + " cannot be renamed to be deleted: " + std::strerror(errno));
            return {};
        }
    }
    result.Left.push_back(shown + " cannot be renamed to be deleted: no free name");
    return {};
}

} // namespace

// Six picks from 62 characters give about 57 billion names. Whether the name is free is not looked
// at here; Retire deals with a taken one.
std::string RandomTreeName(std::string_view prefix)
{
    static constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device;
    // Both bounds are inclusive, hence size() - 1.
    std::uniform_int_distribution<std::size_t> pick(0, Letters.size() - 1);
    std::string name(prefix);
    for (int i = 0; i < 6; ++i)
        name.push_back(Letters[pick(device)]);
    return name;
}

std::vector<std::string> ForeignEntries(int appFolder, const std::string& shownBase, const TreeNames& names)
{
    CleanupResult found;
    // With remove false the walk only fills found.Left, which becomes the return value.
    TreeWalk check(names, false, found, {});
    for (const std::string& name : FolderNames(appFolder))
        if (IsRes(name) || IsUntrusted(name))
            check.Tree(appFolder, name, Joined(shownBase, name));
    return found.Left;
}

void RemoveTreeAt(int parent, const std::string& name, const std::string& shown, const TreeNames& names,
                  CleanupResult& result, const RemovalObserver& observer)
{
    TreeWalk(names, true, result, observer).Tree(parent, name, shown);
}

void RemoveUntrustedTrees(int appFolder, const std::string& shownBase, const TreeNames& names,
                          CleanupResult& result)
{
    for (const std::string& name : FolderNames(appFolder))
        if (IsUntrusted(name))
            RemoveTreeAt(appFolder, name, Joined(shownBase, name), names, result);
}

void RemoveUnpackedTrees(int appFolder, const std::string& shownBase, const TreeNames& names, CleanupResult& result,
                         const RemovalObserver& observer)
{
    for (const std::string& name : FolderNames(appFolder)) {
        if (IsUntrusted(name)) {
            RemoveTreeAt(appFolder, name, Joined(shownBase, name), names, result, observer);
        } else if (IsRes(name)) {
            // A link or the like has only its name to lose; a folder is retired first.
            std::string at = name;
            // The new name starts with RetiredPrefix, so Tree passes the folder to Whole, which
            // takes all it holds without asking names. DeleteUnpackedResources comes here only
            // after ForeignEntries found nothing in "res".
            if (S_ISDIR(ModeAt(appFolder, name)))
                at = Retire(appFolder, name, Joined(shownBase, name), result);
            // An empty name means the rename failed; Retire has already noted why, and the tree
            // stays under its old name.
            if (!at.empty())
                RemoveTreeAt(appFolder, at, Joined(shownBase, at), names, result, observer);
        }
    }
}

bool TreeComplete(int appFolder)
{
    // FindNoCase yields the name to open with, since the folder on disk may be spelled in another
    // case.
    const std::optional<std::string> res = FindNoCase(appFolder, ResFolder);
    FileDescriptor tree;
    return res && OpenFolderAt(appFolder, *res, tree, *res).Ok() && MarkerInTree(tree.Get());
}

bool MarkerInTree(int tree)
{
    // The marker's path inside the tree: what follows "res/".
    std::string_view rest = MarkerFile.substr(ResFolder.size() + 1);
    // The loop replaces folder at each level, so it starts from a duplicate and leaves the
    // caller's descriptor alone.
    FileDescriptor folder(::dup(tree));
    while (true) {
        // Each turn handles one part of the path. For a rest of "A/b" the first turn opens A and
        // the second, finding no slash, tests b as a regular file.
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
    // The whole path is walked here, "res" included, because the start is the application folder;
    // MarkerInTree starts one level further in.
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
        // Without O_NOFOLLOW a link to a folder is entered, while O_DIRECTORY refuses anything
        // that is not a folder. The marker itself is tested above without following links.
        FileDescriptor next(::openat(folder.Get(), name->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (next.Get() < 0)
            return false;
        folder = std::move(next);
        rest = rest.substr(cut + 1);
    }
}

CleanupResult DeleteUnpackedResources(const fs::path& appPath, const TreeNames& names, bool forceCleanup,
                                      const RemovalObserver& observer)
{
    CleanupResult result;
    if (!MarkerPresent(appPath) && !forceCleanup)
        return result;
    result.Ran = true;
    FileDescriptor app;
    if (auto r = OpenFolder(appPath.string(), app); !r.Ok()) {
        // A missing application folder holds nothing to delete, so it counts as a complete run
        // with Ran set and Left empty. Other failures to open it are reported.
        if (r.Error != ResourceError::System || r.Errno != ENOENT)
            result.Left.push_back(r.Reason);
        return result;
    }
    result.Left = ForeignEntries(app.Get(), appPath.string(), names);
    // One foreign entry in any tree stops the whole deletion, including that of the staging and
    // retired folders.
    if (result.Complete())
        RemoveUnpackedTrees(app.Get(), appPath.string(), names, result, observer);
    return result;
}

} // namespace corvane
