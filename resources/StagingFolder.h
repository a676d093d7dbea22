#pragma once
// The private folder an unpack writes into, beside "res": made afresh with
// the resource folders inside, each held open by descriptor with an index of
// the names written into it, checked to be still the one made, and renamed
// to "res" only once the tree is complete. Unless it became "res", it is
// removed again when it goes.

#include "io/FileIo.h"
#include "io/FolderIo.h"
#include "io/ResourceResult.h"
#include "resources/ResLayout.h"

#include <array>
#include <string>
#include <string_view>

namespace corvane {

class StagingFolder {
public:
    // Inside the open program folder app, which reports show as appShown.
    StagingFolder(int app, std::string appShown) : app_(app), appShown_(std::move(appShown)) {}
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    // A new folder named StagingPrefix and six random characters, with every
    // folder of ResSubfolders inside.
    ResourceResult Make();

    // The descriptor of one of ResSubfolders; -1 for any other name.
    int Folder(std::string_view folder) const;
    // The names written into that folder; folder must be one of ResSubfolders.
    FolderIndex& Written(std::string_view folder);

    // How name inside folder is shown in reports.
    std::string ShownIn(std::string_view folder, std::string_view name) const;

    // Every folder is still the one made and the marker is a regular file;
    // archive names the archive when the marker is missing.
    ResourceResult Check(const std::string& archive) const;

    // Renames the folder to "res", never over a tree that appeared meanwhile.
    ResourceResult MoveToRes();

private:
    std::string Shown() const;

    int app_;
    std::string appShown_;
    std::string name_; // empty until made, and again once it is "res"
    FileDescriptor root_;
    std::array<FileDescriptor, ResSubfolders.size()> folders_;
    std::array<FolderIndex, ResSubfolders.size()> written_;
};

} // namespace corvane
