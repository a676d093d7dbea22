#pragma once
// The texts of the score sheet, apart from drawing: which layout applies, and
// each row as the characters the sheet fonts draw.

#include "game/GameData.h"
#include "render/TextBuffer.h"

#include <cstdint>
#include <string_view>

namespace corvane {

enum class SheetLayout : std::uint8_t { ThreePlayers, Teams, FourPlayers };

struct SheetGeometry {
    std::int16_t Indent;     // the rows start this far left of their reference x
    std::int16_t FieldWidth; // characters per number field
    std::int16_t Columns;
};

constexpr SheetGeometry GeometryOf(SheetLayout layout)
{
    switch (layout) {
    case SheetLayout::ThreePlayers: return {60, 5, 3};
    case SheetLayout::Teams: return {40, 5, 2};
    case SheetLayout::FourPlayers: return {75, 5, 4};
    }
    return {0, 0, 0};
}

SheetLayout LayoutOf(const GameData& game);

// value right-aligned in width characters; a longer text gets no spaces.
void AppendNumberField(LineText& out, std::int16_t value, std::int16_t width);

// name without its trailing spaces, right-aligned in width characters, so it
// stands over the digits of a number field of the same width.
void AppendNameField(LineText& out, std::string_view name, std::int16_t width);

void FormatHeaderRow(SheetLayout layout, const GameData& game, LineText& out);
// Row hand (1..SheetRows): the hand's number fields, column by column.
void FormatScoreRow(SheetLayout layout, const GameData& game, int hand, LineText& out);
void FormatTotalsRow(SheetLayout layout, const GameData& game, LineText& out);

} // namespace corvane
