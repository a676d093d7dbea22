#pragma once
// Text drawn from a picture of glyphs: a grid of equal cells, Colums per row,
// cell k holding the character with 8-bit code 32 + k. Each character is one
// clipped sprite blit; the advance is two pixels less than the cell width.
// Fonts made from one file share one picture; a font whose key is changed
// while shared takes a copy of its own.

#include "platform/DrawState.h"
#include "platform/ErrorReport.h"
#include "platform/SurfaceLoad.h"
#include "platform/Surface.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

inline constexpr std::string_view FontLoadHeading = "Error in function clsDXBitmapFont.CreateSpriteFromFile() ";

class clsDXBitmapFont {
public:
    float XPos = 0;
    float YPos = 0;

    // Keeps the cell layout and loads the picture (again, if already loaded).
    std::optional<ErrorReport> CreateSpriteFromFile(const std::string& strFile, std::int16_t intWidth,
                                                    std::int16_t intHeight, std::int16_t Colums,
                                                    PictureStore& store);

    // Same as CreateSpriteFromFile with a picture already in memory.
    void UsePicture(Surface picture, std::int16_t intWidth, std::int16_t intHeight, std::int16_t Colums);

    // The same with a picture other fonts may use too.
    void UsePicture(std::shared_ptr<const Surface> picture, std::int16_t intWidth, std::int16_t intHeight,
                    std::int16_t Colums);

    // 1 black, 2 KeyColour; any other value leaves the key unchanged.
    void SetTransColor(std::int16_t color = 0);

    // Draws sText into the back buffer at (XPos, YPos), clipped to ClipRect.
    void DrawText(DrawState& state, std::string_view sText, bool ColKey) const;

    // The cell of a glyph index; negative indices give negative rectangles.
    BlitRect CellRect(std::int32_t glyph) const;

    const Surface& Picture() const { return *sheet_; }

    // The picture itself, for fonts that are to share it.
    const std::shared_ptr<const Surface>& SharedPicture() const { return sheet_; }

    // Pixels from one character to the next.
    std::int32_t Advance() const { return width_ - 2; }
    std::int32_t CellWidth() const { return width_; }
    std::int32_t CellHeight() const { return height_; }

private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t colums_ = 1;
    std::shared_ptr<const Surface> sheet_ = std::make_shared<const Surface>();
};

} // namespace corvane
