#include "resources/MasterPictures.h"

#include "io/FolderIo.h"
#include "resources/ResLayout.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

namespace corvane {
namespace {

// Nothing the generator makes comes near these (its largest master is under
// a megabyte, all of them together under twenty): a larger file is not a
// master, and past the total the rest are not kept, so the game plays at 1.
constexpr std::int64_t MaxMasterBytes = 64 * 1024 * 1024;
constexpr std::int64_t MaxMastersBytes = 128 * 1024 * 1024;

std::string Lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

std::string MasterNameOf(std::string_view relative)
{
    const auto slash = relative.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? relative : relative.substr(slash + 1);
    if (EqualsNoCase(name, BackgroundBitmap))
        return std::string(ClothMaster);
    const auto dot = name.find_last_of('.');
    return std::string(name.substr(0, dot)) + ".png";
}

std::string SmallMasterNameOf(std::string_view master)
{
    const auto dot = master.find_last_of('.');
    if (dot == std::string_view::npos)
        return std::string(master) + "-2x";
    return std::string(master.substr(0, dot)) + "-2x" + std::string(master.substr(dot));
}

void MasterPictures::ReadFrom(const std::filesystem::path& appPath, double largestScale)
{
    // Walked by descriptor, as every resource read is: nothing planted in
    // the tree can make this read another folder or wait on a FIFO.
    FileDescriptor base;
    if (!OpenFolder(appPath.string(), base).Ok())
        return;
    FileDescriptor folder = std::move(base);
    for (std::string_view name : {ResFolder, MasterFolder}) {
        const std::optional<std::string> found = FindNoCase(folder.Get(), name);
        FileDescriptor next;
        if (!found || !OpenFolderAt(folder.Get(), *found, next, *found).Ok())
            return;
        folder = std::move(next);
    }
    const std::vector<std::string> names = FolderNames(folder.Get());
    // Whether a picture is smooth is not known here: skipped only where no
    // picture would be made from it.
    const bool skipLarger = SmallMasterServes(largestScale, false);
    std::set<std::string, std::less<>> lower;
    for (const std::string& n : names)
        lower.insert(Lower(n));
    const auto hasSmaller = [&](const std::string& name) { return lower.count(Lower(SmallMasterNameOf(name))) != 0; };
    std::int64_t kept = 0;
    for (const std::string& name : names) {
        if (skipLarger && hasSmaller(name))
            continue;
        std::vector<std::uint8_t> bytes;
        if (!ReadWholeFileAt(folder.Get(), name, MaxMasterBytes, bytes, name).Ok() || bytes.empty())
            continue;
        kept += static_cast<std::int64_t>(bytes.size());
        if (kept > MaxMastersBytes)
            return;
        Keep(name, std::move(bytes));
    }
}

const std::vector<std::uint8_t>* MasterPictures::Find(std::string_view name) const
{
    const auto it = files_.find(Lower(name));
    return it == files_.end() ? nullptr : &it->second;
}

const std::vector<std::uint8_t>* MasterPictures::FindFor(std::string_view master, double scale, bool smooth) const
{
    const std::vector<std::uint8_t>* small = Find(SmallMasterNameOf(master));
    if (small != nullptr && SmallMasterServes(scale, smooth))
        return small;
    const std::vector<std::uint8_t>* large = Find(master);
    return large != nullptr ? large : small;
}

void MasterPictures::Keep(std::string name, std::vector<std::uint8_t> bytes)
{
    files_.insert_or_assign(Lower(name), std::move(bytes));
}

} // namespace corvane
