#pragma once
// The outcome of one file, archive or unpack operation, with a reason a
// person can read. Numbers below 1000 are errno values of a failed system
// call; the others name a fault of a file, the archive or the unpacked tree.

#include <cstdint>
#include <string>
#include <utility>

namespace corvane {

enum class ResourceError : std::int32_t {
    None = 0,
    System = 1, // the number shown is errno
    NotPack = 1001,
    ShortHeader = 1002,
    NegativeField = 1003,
    EmptyDirectory = 1004,
    DirectoryMisaligned = 1005,
    DirectoryPastEnd = 1006,
    EntryPastEnd = 1007,
    NoArchive = 1008,
    BadIndex = 1009,
    BadEntryName = 1010,
    ArchiveTooLarge = 1011,
    NotRegularFile = 1012,
    JpegNotDecoded = 1013,
    BitmapNotWritten = 1014,
    MarkerMissing = 1015,
    NotAFolder = 1016,
    TooManyEntries = 1017,
    EntriesOverlap = 1018,
    FileTooLarge = 1019,
    PictureTooLarge = 1020,
    TreeChanged = 1021,
    NotTheGames = 1022, // in the way of the tree, and nothing an unpack writes
    FolderBusy = 1023,  // another start held the folder too long
    Stopped = 1024,     // the program was asked to end; nothing to report
};

struct ResourceResult {
    ResourceError Error = ResourceError::None;
    int Errno = 0; // set when Error is System
    std::string Reason;

    bool Ok() const { return Error == ResourceError::None; }
    std::int32_t Number() const { return Error == ResourceError::System ? Errno : static_cast<std::int32_t>(Error); }

    static ResourceResult Success() { return {}; }
    static ResourceResult Failure(ResourceError error, std::string reason) { return {error, 0, std::move(reason)}; }
    // A failed system call: the reason ends with the system's text for errnoValue.
    static ResourceResult FromErrno(int errnoValue, const std::string& what);
};

} // namespace corvane
