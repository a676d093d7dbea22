/*
 * Turns the rows of PictureRows into a flat list of single pictures and fonts, and finds the place
 * of each in a Graphics. Callers walk PictureEntries and pass each entry to SurfaceIn or FontIn,
 * exactly one of which gives a pointer. Checks at compile time keep the row of the sheet fonts
 * consistent with the row of the font they share.
 */
#include "resources/PictureTable.h"

#include "game/CardModel.h"
#include "resources/MasterPictures.h"

namespace corvane {
namespace {

// Entries point back into PictureRows, which lives as long as the program. The 12 rows give 10
// single entries, one for each card id and 11 sheet fonts.
std::vector<PictureEntry> Expand()
{
    std::vector<PictureEntry> entries;
    for (const PictureRow& row : PictureRows) {
        switch (row.Kind) {
        case PictureKind::Surface:
        case PictureKind::Font:
            entries.push_back({&row, 0, std::string(row.File), std::string(row.Master)});
            break;
        case PictureKind::CardFaces:
            for (int16 id = 0; id < DeckCards; ++id) {
                const std::string file = CardFileName(id);
                // For the card faces the row's File is only the folder, so the card's file name is
                // appended.
                entries.push_back({&row, static_cast<std::size_t>(id), std::string(row.File) + file,
                                   MasterNameOf(file)});
            }
            break;
        case PictureKind::SheetFonts:
            for (std::size_t k = 0; k < SheetFontCount; ++k)
                entries.push_back({&row, k, {}, {}});
            break;
        }
    }
    return entries;
}

// G is Graphics or const Graphics, and the decltype carries that const into the returned pointer,
// so one body serves both SurfaceIn overloads. FontOf does the same for fonts.
template <class G>
auto SurfaceOf(G& gfx, const PictureEntry& entry) -> decltype(&gfx.SurfBackground)
{
    switch (entry.Row->Kind) {
    case PictureKind::Surface: return &(gfx.*entry.Row->Picture);
    case PictureKind::CardFaces: return &gfx.SurfCard[entry.Index];
    case PictureKind::Font:
    case PictureKind::SheetFonts: break;
    }
    return nullptr;
}

template <class G>
auto FontOf(G& gfx, const PictureEntry& entry) -> decltype(&gfx.FontDigit)
{
    switch (entry.Row->Kind) {
    case PictureKind::Font: return &(gfx.*entry.Row->Font);
    case PictureKind::SheetFonts: return &gfx.FontSheet[entry.Index];
    case PictureKind::Surface:
    case PictureKind::CardFaces: break;
    }
    return nullptr;
}

// The load and the making give a sheet font the picture of its font, which
// must be there by then.
constexpr bool SharedFontsComeFirst()
{
    for (std::size_t i = 0; i < PictureRows.size(); ++i) {
        if (PictureRows[i].Kind != PictureKind::SheetFonts)
            continue;
        bool before = false;
        // Only rows above i count, since the rows are handled in order.
        for (std::size_t j = 0; j < i; ++j)
            before = before || (PictureRows[j].Kind == PictureKind::Font && PictureRows[j].Font == PictureRows[i].Font);
        if (!before)
            return false;
    }
    return true;
}
static_assert(SharedFontsComeFirst(), "the sheet fonts' row follows the row of the font they draw from");

// A group is made on its own, so a shared picture must be made with it.
constexpr bool SharedFontsShareTheGroup()
{
    for (const PictureRow& sheet : PictureRows) {
        if (sheet.Kind != PictureKind::SheetFonts)
            continue;
        for (const PictureRow& font : PictureRows)
            if (font.Kind == PictureKind::Font && font.Font == sheet.Font && font.Group != sheet.Group)
                return false;
    }
    return true;
}
static_assert(SharedFontsShareTheGroup(), "the sheet fonts are in the group of the font they draw from");

} // namespace

const std::vector<PictureEntry>& PictureEntries()
{
    // Built on the first call and kept, so references and pointers to entries stay valid.
    static const std::vector<PictureEntry> entries = Expand();
    return entries;
}

Surface* SurfaceIn(Graphics& gfx, const PictureEntry& entry) { return SurfaceOf(gfx, entry); }
const Surface* SurfaceIn(const Graphics& gfx, const PictureEntry& entry) { return SurfaceOf(gfx, entry); }
clsDXBitmapFont* FontIn(Graphics& gfx, const PictureEntry& entry) { return FontOf(gfx, entry); }
const clsDXBitmapFont* FontIn(const Graphics& gfx, const PictureEntry& entry) { return FontOf(gfx, entry); }

// In a SheetFonts row, Font names the source of the glyphs, not the place to fill: FontIn gives
// FontSheet[Index] while this gives Font.
const clsDXBitmapFont* SharedFontIn(const Graphics& gfx, const PictureEntry& entry)
{
    return entry.Row->Kind == PictureKind::SheetFonts ? &(gfx.*entry.Row->Font) : nullptr;
}

void MoveGroup(PictureGroup group, Graphics& from, Graphics& to)
{
    for (const PictureEntry& entry : PictureEntries()) {
        if (entry.Row->Group != group)
            continue;
        // An entry that is not a surface is a font, so FontIn cannot give null in the else branch.
        // Sheet fonts move in the same call as the font they draw from, as both are in one group.
        if (Surface* surface = SurfaceIn(from, entry))
            *SurfaceIn(to, entry) = std::move(*surface);
        else
            *FontIn(to, entry) = std::move(*FontIn(from, entry));
    }
}

} // namespace corvane
