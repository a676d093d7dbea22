#pragma once
// Every picture and font the table is drawn with, listed once: where it goes
// in Graphics, the file it is loaded from at scale 1, the master it is made
// from at other scales, and how it is converted. The load, the making at a
// scale and the check for masters all read this list, so a new picture is
// one row.

#include "render/Graphics.h"
#include "resources/MasterPictures.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The cells of a glyph picture; every font of the table has the same.
struct GlyphLayout {
    std::int16_t Width = 0;
    std::int16_t Height = 0;
    std::int16_t Columns = 0;
};

inline constexpr GlyphLayout TableGlyphs = {19, 27, 20};

// The score sheet fonts in use: FontSheet[0..SheetFontCount - 1].
inline constexpr std::size_t SheetFontCount = 11;

// The first frames of a deal show the cloth, the card back, the clock, the
// mark beside it and the pointer, and no face and no score sheet: those are
// made first, so that the first frame waits for nothing else.
enum class PictureGroup : std::uint8_t {
    First,
    Later,
};

enum class PictureKind : std::uint8_t {
    Surface,    // the surface Picture
    CardFaces,  // SurfCard[id] of every card id; file and master are the card's
    Font,       // the font Font, with a glyph picture of its own
    SheetFonts, // the score sheet fonts, drawing from Font's glyph picture
};

struct PictureRow {
    PictureKind Kind = PictureKind::Surface;
    Surface Graphics::*Picture = nullptr;
    clsDXBitmapFont Graphics::*Font = nullptr;
    std::string_view File{};   // in the unpacked tree; for the card faces their folder
    std::string_view Master{}; // in res/Master; empty for the card faces and the sheet fonts
    bool Keyed = false;        // the key colour is transparent
    bool Dithered = false;     // large and smooth: its shading would band in 16-bit colour
    GlyphLayout Glyphs{};      // fonts only
    std::int16_t Width = 0;    // at scale 1: any other size is refused, and
    std::int16_t Height = 0;   // a master is exactly two or four times it
    PictureGroup Group = PictureGroup::Later;
};

// In the order the start loads them; the first that fails is reported.
inline constexpr std::array<PictureRow, 12> PictureRows = {{
    {.Picture = &Graphics::SurfBackground, .File = "res/bitmaps/Back_800x600.bmp", .Master = ClothMaster,
     .Dithered = true, .Width = 800, .Height = 600, .Group = PictureGroup::First},
    {.Picture = &Graphics::SurfCardBack, .File = "res/Royal/S_cardback.bmp", .Master = "S_cardback.png", .Keyed = true,
     .Width = 102, .Height = 153, .Group = PictureGroup::First},
    {.Kind = PictureKind::CardFaces, .File = "res/Royal/", .Keyed = true, .Width = 102, .Height = 153},
    {.Picture = &Graphics::SurfScorePage, .File = "res/bitmaps/Scorepage_800x600.bmp",
     .Master = "Scorepage_800x600.png", .Keyed = true, .Dithered = true, .Width = 488, .Height = 536},
    {.Picture = &Graphics::SurfLineHorz, .File = "res/bitmaps/line_horz.bmp", .Master = "line_horz.png", .Keyed = true,
     .Width = 292, .Height = 5},
    {.Picture = &Graphics::SurfLineVert, .File = "res/bitmaps/line_vert.bmp", .Master = "line_vert.png", .Keyed = true,
     .Width = 5, .Height = 404},
    {.Picture = &Graphics::SurfLineHorz2, .File = "res/bitmaps/line_horz.bmp", .Master = "line_horz.png", .Keyed = true,
     .Width = 292, .Height = 5},
    {.Picture = &Graphics::SurfMouse, .File = "res/bitmaps/mouse.bmp", .Master = "mouse.png", .Keyed = true,
     .Width = 32, .Height = 32, .Group = PictureGroup::First},
    {.Kind = PictureKind::Font, .Font = &Graphics::FontHandParker, .File = "res/fntFonts/fntHandParker.bmp",
     .Master = "fntHandParker.png", .Keyed = true, .Glyphs = TableGlyphs, .Width = 380, .Height = 324},
    {.Kind = PictureKind::Font, .Font = &Graphics::FontDigit, .File = "res/fntFonts/fntDigit.bmp",
     .Master = "fntDigit.png", .Keyed = true, .Glyphs = TableGlyphs, .Width = 380, .Height = 324,
     .Group = PictureGroup::First},
    {.Kind = PictureKind::Font, .Font = &Graphics::FontDeluxe, .File = "res/fntFonts/fntDeluxe.bmp",
     .Master = "fntDeluxe.png", .Keyed = true, .Glyphs = TableGlyphs, .Width = 380, .Height = 324,
     .Group = PictureGroup::First},
    {.Kind = PictureKind::SheetFonts, .Font = &Graphics::FontHandParker, .Keyed = true, .Glyphs = TableGlyphs},
}};

// One surface or font of the table: a row, with the card faces and the sheet
// fonts taken one by one.
struct PictureEntry {
    const PictureRow* Row = nullptr;
    std::size_t Index = 0; // the card id of a face, the number of a sheet font
    std::string File;      // empty for a sheet font
    std::string Master;    // empty for a sheet font
};

// Every surface and font of PictureRows, in their order.
const std::vector<PictureEntry>& PictureEntries();

// Where an entry goes in gfx: its surface (null for a font), or its font
// (null for a surface).
Surface* SurfaceIn(Graphics& gfx, const PictureEntry& entry);
const Surface* SurfaceIn(const Graphics& gfx, const PictureEntry& entry);
clsDXBitmapFont* FontIn(Graphics& gfx, const PictureEntry& entry);
const clsDXBitmapFont* FontIn(const Graphics& gfx, const PictureEntry& entry);

// The font whose glyph picture a sheet font draws from; null for any other.
const clsDXBitmapFont* SharedFontIn(const Graphics& gfx, const PictureEntry& entry);

// Every picture of the group moved from one set into another, whose other
// pictures stay as they are.
void MoveGroup(PictureGroup group, Graphics& from, Graphics& to);

} // namespace corvane
