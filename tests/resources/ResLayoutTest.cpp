/*
 * Feeds 56-byte archive name fields to ClassifyEntry and compares the kind, folder, file name and
 * reason that come back. The table pairs each field with its expected result, and one loop checks
 * them all, labelling failures with a printable form of the name. A second test covers the exact
 * name that marks the background JPEG.
 */
#include "resources/ResLayout.h"

#include "tests/resources/TestFiles.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

// A name field as the reader returns it: the name, then NUL padding to 56.
std::string Field(const std::string& name) { return name + std::string(56 - name.size(), '\0'); }

// The expected result for one field. An empty FileName outside the File kind means that the
// returned name is not compared.
struct EntryCase {
    std::string Field;
    EntryKind Kind;
    std::string_view Folder;
    std::string FileName;
};

// Prefixes are matched with their letter case, and a marker may be followed by more text. Names
// starting with "dumm" that match no known marker count as foreign.
TEST(ClassifyEntryTest, PrefixesMarkersAndUnsafeNames)
{
    // Padding may be NULs or spaces: "Xoyal_2C.BMP" has 12 characters and gets 44 spaces to reach
    // 56. Inner spaces stay in the name. Bytes from 0x80 to 0x9F are refused alone but accepted
    // inside a valid UTF-8 letter, so the check has to decode sequences rather than test single
    // bytes. The last case passes its length, 9, because a plain literal would end at the inner
    // NUL.
    const EntryCase cases[] = {
        {Field("XntFonts_fntDigit.bmp"), EntryKind::File, "fntFonts", "fntDigit.bmp"},
        {Field("Xounds_CARD_FLIP.WAV"), EntryKind::File, "Sounds", "CARD_FLIP.WAV"},
        {Field("Xitmaps_Back_800x600.jpg"), EntryKind::File, "Bitmaps", "Back_800x600.jpg"},
        {Field("Xoyal_16S.BMP"), EntryKind::File, "Royal", "16S.BMP"},
        {"Xoyal_2C.BMP" + std::string(44, ' '), EntryKind::File, "Royal", "2C.BMP"},
        {Field("Xoyal_a b"), EntryKind::File, "Royal", "a b"},
        {Field("xounds_CARD_FLIP.WAV"), EntryKind::NoPrefix, "", ""},
        {Field("Royal_2C.BMP"), EntryKind::NoPrefix, "", ""},
        {Field("dumm126"), EntryKind::Marker, "", ""},
        {Field("dummy2_"), EntryKind::Marker, "", ""},
        {Field("dumm126 and more"), EntryKind::Marker, "", ""},
        {Field("dummy3_"), EntryKind::ForeignMarker, "", ""},
        {Field("dumm"), EntryKind::ForeignMarker, "", ""},
        {Field("dumm12"), EntryKind::ForeignMarker, "", ""},
        {Field("Xounds_"), EntryKind::UnsafeName, "", ""},
        {Field("Xounds_   "), EntryKind::UnsafeName, "", ""},
        {Field("Xounds_."), EntryKind::UnsafeName, "", "."},
        {Field("Xounds_.."), EntryKind::UnsafeName, "", ".."},
        {Field("Xounds_../../evil"), EntryKind::UnsafeName, "", "../../evil"},
        {Field("Xoyal_/etc/passwd"), EntryKind::UnsafeName, "", "/etc/passwd"},
        {Field("Xoyal_..\\evil.bmp"), EntryKind::UnsafeName, "", "..\\evil.bmp"},
        {Field("Xoyal_a\tb"), EntryKind::UnsafeName, "", "a\tb"},
        {Field("Xoyal_a\x7F"), EntryKind::UnsafeName, "", "a\x7F"},
        {Field("Xoyal_a\x85"), EntryKind::UnsafeName, "", "a\x85"},
        {Field("Xoyal_\xC4\x80\xC3\x9F.bmp"), EntryKind::File, "Royal", "\xC4\x80\xC3\x9F.bmp"}, // UTF-8 "Āß"
        {Field("Xoyal_\xC2\x85"), EntryKind::UnsafeName, "", "\xC2\x85"},                          // UTF-8 U+0085
        {Field("Xoyal_\xC0\x80"), EntryKind::UnsafeName, "", "\xC0\x80"},                          // an overlong NUL
        {Field(std::string("Xoyal_a\0b", 9)), EntryKind::UnsafeName, "", std::string("a\0b", 3)},
    };
    for (const EntryCase& c : cases) {
        const EntryTarget t = ClassifyEntry(c.Field);
        const std::string label = PrintableName(c.Field);
        EXPECT_EQ(t.Kind, c.Kind) << label;
        EXPECT_EQ(t.Folder, c.Folder) << label;
        // For "Xounds_." the rejected name "." must still be returned, while for "Xounds_" only
        // the kind, folder and reason are checked.
        if (c.Kind == EntryKind::File || !c.FileName.empty()) {
            EXPECT_EQ(t.FileName, c.FileName) << label;
        }
        // A reason is given for an UnsafeName and for no other kind.
        EXPECT_EQ(t.Why.empty(), c.Kind != EntryKind::UnsafeName) << label;
    }
}

// Letter case and extension must match exactly, and a name of spaces alone is not the background.
TEST(ClassifyEntryTest, BackgroundJpegIgnoresSurroundingSpacesOnly)
{
    EXPECT_TRUE(IsBackgroundJpeg("Back_800x600.jpg"));
    EXPECT_TRUE(IsBackgroundJpeg("  Back_800x600.jpg "));
    EXPECT_FALSE(IsBackgroundJpeg("back_800x600.jpg"));
    EXPECT_FALSE(IsBackgroundJpeg("Back_800x600.jpeg"));
    EXPECT_FALSE(IsBackgroundJpeg("   "));
}

} // namespace
} // namespace corvane::test
