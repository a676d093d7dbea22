/*
 * Works out from an archive's directory which names an unpack puts in each folder, stored as
 * case-folded keys so that lookups ignore case. Of must skip the same entries as UnpackArchive, or
 * the two disagree about what belongs to the tree.
 */
#include "resources/TreeNames.h"

#include "io/FolderIo.h"
#include "resources/zibPAK.h"

namespace corvane {

std::optional<std::size_t> ResSubfolderIndex(std::string_view name)
{
    for (std::size_t i = 0; i < ResSubfolders.size(); ++i)
        if (EqualsNoCase(name, ResSubfolders[i]))
            return i;
    return std::nullopt;
}

TreeNames TreeNames::Of(const zibPAK& pak)
{
    TreeNames names;
    // The bound is inclusive: NumEntrys() is itself used as an id.
    for (std::int32_t id = 0; id <= pak.NumEntrys(); ++id) {
        const EntryTarget target = ClassifyEntry(pak.EntryName(id));
        if (target.Kind != EntryKind::File || pak.EntrySize(id) == 0)
            continue; // never written
        names.Add(target.Folder, target.FileName);
        if (IsBackgroundJpeg(target.FileName))
            names.Add(target.Folder, BackgroundBitmap);
    }
    return names;
}

void TreeNames::Add(std::string_view folder, std::string_view fileName)
{
    if (const auto index = ResSubfolderIndex(folder))
        files_[*index].insert(NoCaseKey(fileName));
}

bool TreeNames::Holds(std::size_t folder, std::string_view fileName) const
{
    // An index out of range holds nothing.
    return folder < files_.size() && files_[folder].contains(NoCaseKey(fileName));
}

} // namespace corvane
