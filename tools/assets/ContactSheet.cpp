#include "tools/assets/ContactSheet.h"

#include "tools/assets/CardFaces.h"
#include "tools/assets/CardGeometry.h"
#include "tools/assets/Cloth.h"
#include "tools/assets/Families.h"
#include "tools/assets/GameBlit.h"
#include "tools/assets/GlyphSheet.h"
#include "tools/assets/ScorePage.h"
#include "tools/assets/TableLayout.h"

#include <QPainter>
#include <QTransform>

#include <array>
#include <span>

namespace corvane::assets {

namespace {

constexpr int Margin = 16;
constexpr int Gap = 8;
constexpr int LabelHeight = 26;
constexpr int SheetWidth = 2 * Margin + 15 * (CardWidth + Gap) - Gap;
constexpr QRgb Backdrop = qRgb(206, 206, 200);
constexpr QRgb LabelInk = qRgb(30, 30, 34);

struct Card {
    Family family;
    int rank;
};

const QImage& face(const AssetSet& set, Card c) { return set.bitmap(cardFileName(c.family, c.rank)); }
const QImage& back(const AssetSet& set) { return set.bitmap(QStringLiteral("S_cardback.bmp")); }

void label(QImage& sheet, const FontSet& fonts, int x, int y, const QString& text)
{
    const QRawFont& font = fonts[FontFace::SansBold];
    const double scale = 14.0 / font.capHeight();
    QTransform t;
    t.translate(x, y + 19);
    t.scale(scale, scale);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(t.map(textPath(font, text)), QColor(LabelInk));
}

int drawFaces(QImage& sheet, const AssetSet& set, const FontSet& fonts, int y)
{
    label(sheet, fonts, Margin, y, QStringLiteral("Card faces 2..16 in the file blocks C, D, H, S"));
    y += LabelHeight;
    for (Family family : FileBlocks) {
        for (int rank = LowestRank; rank <= HighestRank; ++rank)
            blitKeyed(sheet, face(set, {family, rank}), {Margin + (rank - LowestRank) * (CardWidth + Gap), y});
        y += CardHeight + Gap;
    }
    return y;
}

int drawSmallPictures(QImage& sheet, const AssetSet& set, const FontSet& fonts, int y)
{
    label(sheet, fonts, Margin, y,
          QStringLiteral("Back, pointer (1x and 4x, hot spot marked), rules, and the human's 33 px fan"));
    y += LabelHeight;
    blitKeyed(sheet, back(set), {Margin, y});
    const QImage& pointer = set.bitmap(QStringLiteral("mouse.bmp"));
    blitKeyed(sheet, pointer, {Margin + CardWidth + 2 * Gap, y});
    const QImage big = pointer.scaled(pointer.size() * 4);
    const QPoint bigAt(Margin + CardWidth + 2 * Gap + 40, y);
    blitKeyed(sheet, big, bigAt);
    {
        QPainter p(&sheet);
        p.setPen(QColor(255, 0, 0));
        p.drawRect(QRect(bigAt + QPoint(16 * 4, 16 * 4), QSize(3, 3)));
    }
    const int linesX = bigAt.x() + big.width() + 2 * Gap;
    blitKeyed(sheet, set.bitmap(QStringLiteral("line_horz.bmp")), {linesX, y + 10});
    const QImage vert = set.bitmap(QStringLiteral("line_vert.bmp"));
    blitKeyed(sheet, vert.copy(0, 0, vert.width(), CardHeight), {linesX + 300, y});
    constexpr std::array<Card, 10> Hand{{{Family::C, 3}, {Family::C, 11}, {Family::H, 2}, {Family::H, 10},
                                         {Family::H, 14}, {Family::D, 6}, {Family::D, 16}, {Family::S, 8},
                                         {Family::S, 13}, {Family::S, 15}}};
    const int fanX = linesX + 320;
    for (std::size_t i = 0; i < Hand.size(); ++i)
        blitKeyed(sheet, face(set, Hand[i]), {fanX + 33 * static_cast<int>(i), y});
    return y + CardHeight + Gap;
}

void layCards(QImage& table, const AssetSet& set, QPoint first, int step, std::span<const Card> cards, bool faceUp)
{
    for (std::size_t i = 0; i < cards.size(); ++i)
        blitKeyed(table, faceUp ? face(set, cards[i]) : back(set), first + QPoint(step * static_cast<int>(i), 0));
}

// A hand in progress with four players, drawn the way the game draws it.
QImage tableInPlay(const AssetSet& set)
{
    QImage table = set.cloth.copy();
    const std::array<Card, 3> pile{{{Family::C, 2}, {Family::C, 3}, {Family::C, 4}}};
    layCards(table, set, {610, 400}, 3, pile, false);
    layCards(table, set, {633, 5}, 2, pile, false);
    const std::array<Card, 4> played{{{Family::H, 12}, {Family::H, 5}, {Family::D, 3}, {Family::H, 16}}};
    constexpr std::array<QPoint, 4> Spots{{{366, 253}, {430, 220}, {371, 170}, {318, 226}}};
    for (std::size_t i = 0; i < played.size(); ++i)
        blitKeyed(table, face(set, played[i]), Spots[i]);
    const std::array<Card, 8> hidden{};
    layCards(table, set, {300, 5}, 5, hidden, false);
    layCards(table, set, {620, 220}, 5, hidden, false);
    const std::array<Card, 8> open{{{Family::C, 9}, {Family::H, 4}, {Family::H, 15}, {Family::D, 2},
                                    {Family::D, 10}, {Family::S, 5}, {Family::S, 12}, {Family::S, 16}}};
    layCards(table, set, {5, 220}, 5, open, true);
    const std::array<Card, 9> human{{{Family::C, 3}, {Family::C, 11}, {Family::H, 2}, {Family::H, 10},
                                     {Family::D, 6}, {Family::D, 16}, {Family::S, 8}, {Family::S, 13},
                                     {Family::S, 15}}};
    layCards(table, set, {192, 420}, 33, human, true);
    for (int i = 7; i >= 0; --i)
        blitKeyed(table, back(set), {5 + 8 - i, 5});
    drawGlyphText(table, set.bitmap(QStringLiteral("fntDigit.bmp")), ClockTextArea.topLeft(), QStringLiteral("03:30 PM"));
    drawGlyphText(table, set.bitmap(QStringLiteral("fntDeluxe.bmp")), MarkTextArea.topLeft(), QStringLiteral("Corvane"));
    return table;
}

QString field(int value, int width) { return QString::number(value).rightJustified(width, QLatin1Char(' ')); }

// The end-of-hand sheet as the game writes it: partnerships, or four players.
QImage scoreSheet(const AssetSet& set, bool partnerships)
{
    QImage screen = set.cloth.copy();
    blitKeyed(screen, set.bitmap(QStringLiteral("Scorepage_800x600.bmp")), {ScorePageX, ScorePageY});
    const QImage& horz = set.bitmap(QStringLiteral("line_horz.bmp"));
    blitKeyed(screen, horz, {SheetRuleX, SheetHeaderRuleY});
    if (partnerships)
        blitKeyed(screen, set.bitmap(QStringLiteral("line_vert.bmp")), {SheetColumnRuleX, SheetColumnRuleY});
    blitKeyed(screen, horz, {SheetRuleX, SheetTotalRuleY});
    const QImage& hand = set.bitmap(QStringLiteral("fntHandParker.bmp"));
    const int x = 273 - (partnerships ? 40 : 65);
    const int width = partnerships ? 5 : 4;
    const QString header = partnerships ? QStringLiteral("   We   They ") : QStringLiteral(" Me Mary Tim  Ed  ");
    drawGlyphText(screen, hand, {x, SheetY}, header);
    constexpr std::array<std::array<int, 4>, 10> Scores{{{4, 3, 2, 1}, {3, 2, 3, 1}, {1, 4, 2, 1}, {2, 2, 2, 1},
                                                         {3, 1, 1, 1}, {1, 2, 1, 1}, {2, 0, 1, 1}, {1, 1, 0, 1},
                                                         {0, 1, 1, 0}, {1, 0, 0, 0}}};
    std::array<int, 4> totals{};
    for (std::size_t row = 0; row < Scores.size(); ++row) {
        QString line;
        const std::array<int, 4>& s = Scores[row];
        const std::array<int, 4> shown = partnerships ? std::array<int, 4>{s[0] + s[2], s[1] + s[3], 0, 0} : s;
        for (int c = 0; c < (partnerships ? 2 : 4); ++c) {
            line += field(shown[static_cast<std::size_t>(c)], width);
            totals[static_cast<std::size_t>(c)] += shown[static_cast<std::size_t>(c)];
        }
        drawGlyphText(screen, hand, {x, SheetY + static_cast<int>(row + 1) * SheetRowStep}, line);
    }
    QString total;
    for (int c = 0; c < (partnerships ? 2 : 4); ++c)
        total += field(totals[static_cast<std::size_t>(c)], width);
    drawGlyphText(screen, hand, {x, 438}, total);
    drawGlyphText(screen, hand, {x, 469}, QStringLiteral("We Won!"));
    drawGlyphText(screen, set.bitmap(QStringLiteral("fntDigit.bmp")), ClockTextArea.topLeft(), QStringLiteral("11:05 AM"));
    drawGlyphText(screen, set.bitmap(QStringLiteral("fntDeluxe.bmp")), MarkTextArea.topLeft(), QStringLiteral("Corvane"));
    return screen;
}

int drawScreens(QImage& sheet, const FontSet& fonts, int y, const QString& leftName, const QImage& left,
                const QString& rightName, const QImage& right)
{
    label(sheet, fonts, Margin, y, leftName);
    const int rightX = SheetWidth - Margin - ScreenWidth;
    label(sheet, fonts, rightX, y, rightName);
    y += LabelHeight;
    QPainter p(&sheet);
    p.drawImage(Margin, y, left);
    p.drawImage(rightX, y, right);
    return y + ScreenHeight + Gap;
}

int drawFontSheets(QImage& sheet, const AssetSet& set, const FontSet& fonts, int y)
{
    struct Shown {
        const char* file;
        QColor background;
        const char* sample;
    };
    const std::array<Shown, 3> shown{{
        {"fntHandParker.bmp", QColor(PaperColour), "Me Mia  12 We Won! ÄÖÜ éè"},
        {"fntDigit.bmp", averageColour(set.cloth, ClockTextArea), "03:30 PM 12:59 AM"},
        {"fntDeluxe.bmp", averageColour(set.cloth, MarkTextArea), "Corvane 1.0 Ææ"},
    }};
    label(sheet, fonts, Margin, y, QStringLiteral("Fonts: each sheet on its background, and a sample at 2x"));
    y += LabelHeight;
    constexpr int GlyphSheetHeight = GlyphRows * GlyphCellHeight;
    constexpr int Column = (SheetWidth - 2 * Margin) / 3;
    QPainter p(&sheet);
    int sampleY = y + GlyphSheetHeight + Gap;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QImage& font = set.bitmap(QString::fromLatin1(shown[i].file));
        p.drawImage(Margin + static_cast<int>(i) * Column, y, unkeyed(font, shown[i].background));
        const QString sample = QString::fromUtf8(shown[i].sample);
        QImage line(GlyphAdvance * static_cast<int>(sample.size()) + 4, GlyphCellHeight, QImage::Format_RGB32);
        line.fill(shown[i].background);
        drawGlyphText(line, font, {2, 0}, sample);
        p.drawImage(Margin, sampleY, line.scaled(line.size() * 2));
        sampleY += 2 * GlyphCellHeight + Gap;
    }
    return sampleY;
}

} // namespace

QImage renderContactSheet(const AssetSet& set, const FontSet& fonts)
{
    QImage sheet(SheetWidth, 3000, QImage::Format_RGB32);
    sheet.fill(Backdrop);
    int y = Margin;
    y = drawFaces(sheet, set, fonts, y);
    y = drawSmallPictures(sheet, set, fonts, y + Gap);
    y = drawScreens(sheet, fonts, y + Gap, QStringLiteral("Back_800x600.jpg"), set.cloth,
                    QStringLiteral("A hand in play (the left player's cards face up to judge the 5 px fan)"),
                    tableInPlay(set));
    y = drawScreens(sheet, fonts, y + Gap, QStringLiteral("Score sheet with partnerships"), scoreSheet(set, true),
                    QStringLiteral("Score sheet with four players"), scoreSheet(set, false));
    y = drawFontSheets(sheet, set, fonts, y + Gap);
    return sheet.copy(0, 0, SheetWidth, y + Margin);
}

} // namespace corvane::assets
