#include "resources/Unpack.h"

#include "resources/Cleanup.h"
#include "resources/JpegToBitmap.h"
#include "resources/NoCasePath.h"
#include "resources/zibPAK.h"

#include <system_error>

namespace corvane {

namespace fs = std::filesystem;

namespace {

UnpackResult Reject(const fs::path& appPath, const ResourceResult& why)
{
    DeleteUnpackedResources(appPath, true);
    return {UnpackOutcome::Failed, MakeErrorReport(UnpackResourcesHeading, why.Number(), why.Reason)};
}

ResourceResult MakeFolder(const fs::path& folder)
{
    std::error_code ec;
    fs::create_directory(folder, ec);
    if (ec)
        return ResourceResult::FromErrno(ec.value(), "cannot create the folder " + folder.string());
    if (fs::symlink_status(folder, ec).type() != fs::file_type::directory)
        return ResourceResult::Failure(ResourceError::NotAFolder, folder.string() + " is not a folder");
    return ResourceResult::Success();
}

ResourceResult MakeFolders(const fs::path& appPath)
{
    const fs::path res = ResolveNoCase(appPath, ResFolder);
    if (auto r = MakeFolder(res); !r.Ok())
        return r;
    for (const std::string_view sub : ResSubfolders)
        if (auto r = MakeFolder(ResolveNoCase(res, sub)); !r.Ok())
            return r;
    return ResourceResult::Success();
}

ResourceResult WriteEntry(const zibPAK& pak, std::int32_t id, const fs::path& appPath, const EntryTarget& target)
{
    const fs::path folder = ResolveNoCase(ResolveNoCase(appPath, ResFolder), target.Folder);
    const fs::path file = ResolveNoCase(folder, target.FileName);
    if (auto r = pak.SaveFileFromPAK(id, file.string()); !r.Ok())
        return r;
    if (IsBackgroundJpeg(target.FileName))
        return ConvertJpegToBitmap(file, ResolveNoCase(folder, BackgroundBitmap));
    return ResourceResult::Success();
}

void WarnSkipped(std::ostream& warnings, std::int32_t id, const std::string& nameField, std::string_view why)
{
    warnings << "corvane: archive entry " << id << " (\"" << PrintableName(WithoutPadding(nameField))
             << "\") skipped: " << why << '\n';
}

} // namespace

UnpackResult UnpackResources(const fs::path& appPath, std::string_view pakFileName, std::ostream& warnings)
{
    return UnpackArchive(appPath, appPath / pakFileName, warnings);
}

UnpackResult UnpackArchive(const fs::path& appPath, const fs::path& archivePath, std::ostream& warnings)
{
    if (MarkerPresent(appPath))
        return {UnpackOutcome::AlreadyUnpacked, std::nullopt};
    // A tree without its marker file is left from an interrupted run, or
    // planted: start from nothing rather than write into it.
    DeleteUnpackedResources(appPath, true);
    if (auto r = MakeFolders(appPath); !r.Ok())
        return Reject(appPath, r);

    zibPAK pak;
    const std::string archive = archivePath.string();
    if (auto r = pak.OpenQ2Pak(archive); !r.Ok())
        return Reject(appPath, r);

    for (std::int32_t id = 0; id <= pak.NumEntrys(); ++id) {
        const std::string name = pak.EntryName(id);
        const EntryTarget target = ClassifyEntry(name);
        switch (target.Kind) {
        case EntryKind::Marker:
            break;
        case EntryKind::ForeignMarker:
            DeleteUnpackedResources(appPath, true);
            return {UnpackOutcome::ForeignMarker, std::nullopt};
        case EntryKind::NoPrefix:
            WarnSkipped(warnings, id, name, "its name has none of the folder prefixes");
            break;
        case EntryKind::UnsafeName:
            WarnSkipped(warnings, id, name, target.Why);
            break;
        case EntryKind::File:
            if (auto r = WriteEntry(pak, id, appPath, target); !r.Ok())
                return Reject(appPath, r);
            break;
        }
    }
    // Without the marker file the clean-up after loading would leave the tree.
    if (!MarkerPresent(appPath))
        return Reject(appPath,
                      ResourceResult::Failure(ResourceError::MarkerMissing,
                                              archive + " holds no entry for " + std::string(MarkerFile)));
    return {UnpackOutcome::Unpacked, std::nullopt};
}

} // namespace corvane
