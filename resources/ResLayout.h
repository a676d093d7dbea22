#pragma once
// The unpacked resource tree beside the program and the archive's naming
// rules: which entry prefix goes to which folder, and which entries are the
// marker entries that are never written out.

#include <array>
#include <string>
#include <string_view>

namespace corvane {

inline constexpr std::string_view PakFileName = "res126.pak";
inline constexpr std::string_view ResFolder = "res";

// The folders inside "res", in the order they are created. "Master" holds the
// large pictures the table is made from at other scales.
inline constexpr std::string_view MasterFolder = "Master";
inline constexpr std::array<std::string_view, 5> ResSubfolders = {"fntFonts", "Sounds", "Bitmaps", "Royal",
                                                                  MasterFolder};

// Relative to the program folder. Its presence means the tree is on disk.
inline constexpr std::string_view MarkerFile = "res/Sounds/CARD_FLIP.WAV";

inline constexpr std::string_view BackgroundJpeg = "Back_800x600.jpg";
inline constexpr std::string_view BackgroundBitmap = "Back_800x600.bmp";

struct EntryPrefix {
    std::string_view Prefix; // exact, case-sensitive
    std::string_view Folder; // inside "res"
};

inline constexpr std::array<EntryPrefix, 5> EntryPrefixes = {{
    {"XntFonts_", "fntFonts"},
    {"Xounds_", "Sounds"},
    {"Xitmaps_", "Bitmaps"},
    {"Xoyal_", "Royal"},
    {"Xaster_", MasterFolder},
}};

inline constexpr std::string_view MarkerStart = "dumm";
// A marker is accepted when its first seven characters are one of these.
inline constexpr std::array<std::string_view, 2> AcceptedMarkers = {"dumm126", "dummy2_"};

enum class EntryKind {
    File,          // write Folder/FileName
    Marker,        // accepted marker: never written
    ForeignMarker, // rejects the archive
    NoPrefix,      // skipped
    UnsafeName,    // skipped
};

struct EntryTarget {
    EntryKind Kind = EntryKind::NoPrefix;
    std::string_view Folder; // for File
    std::string FileName;    // for File and UnsafeName: the name after the prefix, padding removed
    std::string_view Why;    // for UnsafeName
};

// What the unpacker does with the entry whose 56-byte name field is nameField.
EntryTarget ClassifyEntry(std::string_view nameField);

// Why fileName may not become a file inside a folder, or empty when it may:
// empty, ".", "..", holding "/" or "\", a NUL or a control character.
std::string_view UnsafeFileNameReason(std::string_view fileName);

// The background JPEG, whose bitmap copy the unpacker writes beside it.
bool IsBackgroundJpeg(std::string_view fileName);

} // namespace corvane
