/*
 * Builds each row of the score sheet as plain characters in a caller's LineText, without drawing.
 * The Format functions clear the buffer first, while the Append helpers add to what it holds.
 * Columns line up because fields take their width from GeometryOf.
 */
#include "render/ScoreSheetText.h"

namespace corvane {

SheetLayout LayoutOf(const GameData& game)
{
    // Three players are tested first, so Partnerships has no say in that case.
    if (game.PlayerCount == 3)
        return SheetLayout::ThreePlayers;
    return game.Partnerships ? SheetLayout::Teams : SheetLayout::FourPlayers;
}

void AppendNumberField(LineText& out, std::int16_t value, std::int16_t width)
{
    std::array<char, 8> digits{};
    int count = 0;
    // Widened to int before negating, so that -32768 becomes 32768 instead of overflowing 16 bits.
    int magnitude = value < 0 ? -static_cast<int>(value) : value;
    // Digits come out lowest first and are read back in reverse below. The body runs at least
    // once, so 0 gives one digit.
    do {
        digits[static_cast<std::size_t>(count++)] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    // For -42 in width 5 the count is 2 and the length 3: two spaces, the minus sign, then 42.
    const int length = count + (value < 0 ? 1 : 0);
    out.AppendSpaces(width - length);
    if (value < 0)
        out.Append('-');
    while (count > 0)
        out.Append(digits[static_cast<std::size_t>(--count)]);
}

void AppendNameField(LineText& out, std::string_view name, std::int16_t width)
{
    // A blank or empty name gives npos and becomes a field of spaces, so the names after it keep
    // their columns.
    const std::size_t end = name.find_last_not_of(' ');
    const std::string_view shown = end == std::string_view::npos ? std::string_view{} : name.substr(0, end + 1);
    out.AppendSpaces(width - static_cast<int>(shown.size()));
    out.Append(shown);
}

void FormatHeaderRow(SheetLayout layout, const GameData& game, LineText& out)
{
    out.Clear();
    switch (layout) {
    case SheetLayout::ThreePlayers:
        // With three-character names the columns end at 5, 10 and 15, as the number fields do.
        out.Append("   Me  ");
        out.Append(game.Seat[1].PlayerName);
        out.Append("  ");
        out.Append(game.Seat[2].PlayerName);
        break;
    case SheetLayout::Teams:
        out.Append("   We");
        out.Append("   ");
        out.Append("They ");
        break;
    case SheetLayout::FourPlayers:
        // Four-letter names leave no gap in a field of four, so these fields
        // are five wide, and each name stands right-aligned over its scores.
        AppendNameField(out, "Me", GeometryOf(layout).FieldWidth);
        for (std::size_t seat = 1; seat <= 3; ++seat)
            AppendNameField(out, game.Seat[seat].PlayerName, GeometryOf(layout).FieldWidth);
        break;
    }
}

// Rows count hands from 1 and HandScore from 0, so hand must be at least 1: the cast would turn -1
// into a huge index.
void FormatScoreRow(SheetLayout layout, const GameData& game, int hand, LineText& out)
{
    const SheetGeometry g = GeometryOf(layout);
    out.Clear();
    for (int c = 0; c < g.Columns; ++c)
        AppendNumberField(out, game.HandScore[static_cast<std::size_t>(c)][static_cast<std::size_t>(hand - 1)],
                          g.FieldWidth);
}

void FormatTotalsRow(SheetLayout layout, const GameData& game, LineText& out)
{
    const SheetGeometry g = GeometryOf(layout);
    out.Clear();
    for (int c = 0; c < g.Columns; ++c)
        AppendNumberField(out, game.TotalScore[static_cast<std::size_t>(c)], g.FieldWidth);
}

} // namespace corvane
