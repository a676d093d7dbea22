#pragma once
// Small synthetic pictures for the drawing tests: solid cards, and glyph
// grids whose every pixel names its font, cell and place in the cell.

#include "game/GameData.h"
#include "platform/SurfaceOps.h"
#include "render/ClockText.h"
#include "render/Graphics.h"

#include <cstdint>
#include <string_view>

namespace corvane::testing {

inline constexpr std::int16_t GlyphW = 19;
inline constexpr std::int16_t GlyphH = 27;
inline constexpr std::int16_t GlyphColumns = 20;
inline constexpr std::int32_t GlyphRows = 5; // codes 32..131
inline constexpr std::uint16_t Paper = 0x0841;

// The value of (cx, cy) of cell k in the picture of a font; never key, never
// paper. Cell 0 (the space) is all key.
constexpr std::uint16_t GlyphPixel(int font, int cell, int cx, int cy)
{
    return static_cast<std::uint16_t>(0x9000 + font * 0x0C00 + cell * 24 + (cy % 4) * 6 + cx % 6);
}

inline Surface SolidSurface(std::int32_t width, std::int32_t height, std::uint16_t colour)
{
    Surface s = CreateSurface(width, height);
    std::fill(s.Pixels.begin(), s.Pixels.end(), colour);
    return s;
}

inline Surface GlyphPicture(int font)
{
    Surface s = CreateSurface(GlyphW * GlyphColumns, GlyphH * GlyphRows);
    for (std::int32_t y = 0; y < s.Height; ++y)
        for (std::int32_t x = 0; x < s.Width; ++x) {
            const int cell = (y / GlyphH) * GlyphColumns + x / GlyphW;
            s.Row(y)[x] = cell == 0 ? KeyColour : GlyphPixel(font, cell, x % GlyphW, y % GlyphH);
        }
    return s;
}

inline clsDXBitmapFont GlyphFont(int font)
{
    clsDXBitmapFont f;
    f.UsePicture(GlyphPicture(font), GlyphW, GlyphH, GlyphColumns);
    f.SetTransColor(2);
    return f;
}

inline constexpr std::uint16_t BackgroundColour = 0x0003;
inline constexpr std::uint16_t CardBackColour = 0x2222;
inline constexpr std::uint16_t PageColour = 0x4444;
inline constexpr std::uint16_t RuleColour = 0x5555;
inline constexpr std::uint16_t LowerRuleColour = 0x5556;
inline constexpr std::uint16_t ColumnRuleColour = 0x6666;
inline constexpr std::int32_t CardW = 10;
inline constexpr std::int32_t CardH = 12;
constexpr std::uint16_t CardColour(int id) { return static_cast<std::uint16_t>(0x3000 + id); }

// A card with its top-left pixel key, like a rounded corner.
inline Surface CardPicture(std::uint16_t colour)
{
    Surface s = SolidSurface(CardW, CardH, colour);
    s.Pixels[0] = KeyColour;
    SetSurfaceColorKey(s, 2);
    return s;
}

inline Surface KeyedSolid(std::int32_t width, std::int32_t height, std::uint16_t colour)
{
    Surface s = SolidSurface(width, height, colour);
    SetSurfaceColorKey(s, 2);
    return s;
}

enum FontSalt { SheetFont = 0, DigitFont = 1, DeluxeFont = 2 };

inline Graphics TablePictures()
{
    Graphics g;
    g.SurfBackground = SolidSurface(800, 600, BackgroundColour);
    g.SurfCardBack = CardPicture(CardBackColour);
    for (int id = 0; id < 60; ++id)
        g.SurfCard[static_cast<std::size_t>(id)] = CardPicture(CardColour(id));
    g.SurfScorePage = KeyedSolid(490, 560, PageColour);
    g.SurfScorePage.Pixels[0] = KeyColour;
    g.SurfLineHorz = KeyedSolid(300, 3, RuleColour);
    g.SurfLineHorz2 = KeyedSolid(300, 3, LowerRuleColour);
    g.SurfLineVert = KeyedSolid(3, 400, ColumnRuleColour);
    g.FontDigit = GlyphFont(DigitFont);
    g.FontDeluxe = GlyphFont(DeluxeFont);
    for (int k = 0; k <= 10; ++k)
        g.FontSheet[static_cast<std::size_t>(k)] = GlyphFont(SheetFont);
    return g;
}

inline DrawState PaperScreen()
{
    DrawState state;
    state.BackBuffer = SolidSurface(800, 600, Paper);
    SetClipRect(state, 800, 600);
    return state;
}

class FixedTime final : public LocalTimeSource {
public:
    explicit FixedTime(ClockTime t) : time_(t) {}
    ClockTime Now() const override { return time_; }

private:
    ClockTime time_;
};

// The clock's separator and before- and after-noon words, as a locale gives them.
inline ClockFormat ClockWords(std::string_view separator, std::string_view am, std::string_view pm)
{
    ClockFormat f;
    f.Separator.Append(separator);
    f.Am.Append(am);
    f.Pm.Append(pm);
    return f;
}

} // namespace corvane::testing
