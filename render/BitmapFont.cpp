/*
 * Draws text by cutting equal cells out of a glyph sheet that several fonts may hold at once.
 * CreateSpriteFromFile and UsePicture set the cell layout and replace the sheet; DrawText asks
 * CellRect for each character's cell and blits it. The sheet is constant once held, so a key
 * change swaps in a new surface and leaves other holders untouched.
 */
#include "render/BitmapFont.h"

#include "platform/Sprite.h"
#include "platform/SurfaceOps.h"

#include <cmath>

namespace corvane {

std::optional<ErrorReport> clsDXBitmapFont::CreateSpriteFromFile(const std::string& strFile, std::int16_t intWidth,
                                                                  std::int16_t intHeight, std::int16_t Colums,
                                                                  PictureStore& store)
{
    // Set before loading: after a failure the previous sheet remains, with the new cell sizes.
    colums_ = Colums;
    width_ = intWidth;
    height_ = intHeight;
    Surface picture;
    if (auto failure = LoadPicture(picture, strFile, store, FontLoadHeading))
        return failure;
    sheet_ = std::make_shared<const Surface>(std::move(picture));
    return std::nullopt;
}

void clsDXBitmapFont::UsePicture(Surface picture, std::int16_t intWidth, std::int16_t intHeight,
                                 std::int16_t Colums)
{
    colums_ = Colums;
    width_ = intWidth;
    height_ = intHeight;
    sheet_ = std::make_shared<const Surface>(std::move(picture));
}

void clsDXBitmapFont::UsePicture(std::shared_ptr<const Surface> picture, std::int16_t intWidth,
                                 std::int16_t intHeight, std::int16_t Colums)
{
    colums_ = Colums;
    width_ = intWidth;
    height_ = intHeight;
    // A null picture becomes an empty surface, since the other methods dereference sheet_
    // unchecked.
    sheet_ = picture ? std::move(picture) : std::make_shared<const Surface>();
}

void clsDXBitmapFont::SetTransColor(std::int16_t color)
{
    // Only the key changes: the pixels are copied just when another font
    // shares them and the key is not already the one asked for.
    Surface keyed;
    // A surface without pixels tries out the key, so an unchanged result costs no copy.
    keyed.HasKey = sheet_->HasKey;
    keyed.Key = sheet_->Key;
    SetSurfaceColorKey(keyed, color);
    if (keyed.HasKey == sheet_->HasKey && keyed.Key == sheet_->Key)
        return;
    auto own = std::make_shared<Surface>(*sheet_);
    own->HasKey = keyed.HasKey;
    own->Key = keyed.Key;
    sheet_ = std::move(own);
}

BlitRect clsDXBitmapFont::CellRect(std::int32_t glyph) const
{
    // Division and remainder truncate towards zero, so a code below 32 gives a
    // rectangle with a negative corner, which the blitter rejects.
    const std::int32_t column = colums_ > 0 ? glyph % colums_ : 0;
    const std::int32_t row = colums_ > 0 ? glyph / colums_ : 0;
    // With 16 columns of 20 x 24 cells, 'A' is glyph 33: column 1, row 2, rectangle 20, 48, 40,
    // 72.
    return BlitRect{column * width_, row * height_, column * width_ + width_, row * height_ + height_};
}

void clsDXBitmapFont::DrawText(DrawState& state, std::string_view sText, bool ColKey) const
{
    const auto y = static_cast<std::int32_t>(std::nearbyint(static_cast<double>(YPos)));
    for (std::size_t i = 0; i < sText.size(); ++i) {
        // Without the unsigned cast, codes from 128 up could turn negative where char is signed.
        const std::int32_t glyph = static_cast<unsigned char>(sText[i]) - 32;
        // Measured from XPos for each character, so rounding errors do not add up along the line.
        const double x = static_cast<double>(XPos) + static_cast<double>(width_ - 2) * static_cast<double>(i);
        BlitSprite(state, *sheet_, CellRect(glyph), static_cast<std::int32_t>(std::nearbyint(x)), y, ColKey);
    }
}

} // namespace corvane
