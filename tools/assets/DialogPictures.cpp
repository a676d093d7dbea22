#include "tools/assets/DialogPictures.h"

#include "tools/assets/CardBack.h"
#include "tools/assets/CardFaces.h"
#include "tools/assets/CardGeometry.h"
#include "tools/assets/FamilySymbols.h"
#include "tools/assets/Felt.h"

#include <QLinearGradient>
#include <QPainter>

#include <array>

namespace corvane::assets {

namespace {

constexpr QRgb GoldTop = qRgb(255, 232, 150);
constexpr QRgb GoldBottom = qRgb(190, 134, 34);
constexpr QRgb GoldRim = qRgb(48, 32, 8);
constexpr QRgb Cream = qRgb(240, 232, 205);

struct CardPose {
    double x;      // of the pivot, the bottom centre of the card
    double y;
    double angle;  // degrees, clockwise
    double scale;
};

// Draws a card (face when family is set, else the back) standing on its pivot.
void paintPosedCard(QPainter& p, const CardPose& pose, const FontSet& fonts, const Family* family, int rank)
{
    p.save();
    p.translate(pose.x, pose.y);
    p.rotate(pose.angle);
    p.scale(pose.scale, pose.scale);
    p.translate(-CardWidth / 2.0, -CardHeight);
    p.fillPath(cardOutline().translated(2.0, 2.5), QColor(0, 0, 0, 70));
    if (family != nullptr)
        paintCardFace(p, *family, rank, fonts);
    else
        paintCardBack(p, fonts);
    p.restore();
}

void paintGoldText(QPainter& p, const QPainterPath& text, double top, double bottom, double rim)
{
    p.fillPath(text.translated(2.0, 3.0), QColor(0, 0, 0, 90));
    p.strokePath(text, QPen(QColor(GoldRim), rim, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient gold(0, top, 0, bottom);
    gold.setColorAt(0, QColor(GoldTop));
    gold.setColorAt(1, QColor(GoldBottom));
    p.fillPath(text, gold);
}

QImage feltCanvas(int width, int height, std::uint64_t seed, int scale = 1)
{
    QImage picture(width * scale, height * scale, QImage::Format_RGB32);
    paintFelt(picture, seed, scale);
    return picture;
}

} // namespace

QImage renderTitlePicture(const FontSet& fonts, int scale)
{
    QImage picture = feltCanvas(480, 100, 0x717E, scale);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    const QPainterPath name = fittedText(fonts[FontFace::Chancery], QStringLiteral("Corvane"), 46, 190, 70, 320);
    paintGoldText(p, name, 24, 72, 3.0);
    constexpr std::array<Family, 3> Fan{Family::D, Family::S, Family::H};
    for (std::size_t i = 0; i < Fan.size(); ++i)
        paintPosedCard(p, {408, 90, -22.0 + 22.0 * static_cast<double>(i), 0.45}, fonts, &Fan[i], 16);
    return picture;
}

QImage renderDeckPicture(const FontSet& fonts, int scale)
{
    QImage picture = feltCanvas(400, 220, 0xDEC4, scale);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    struct Shown {
        Family family;
        int rank;
    };
    constexpr std::array<Shown, 5> Fan{{{Family::C, 2}, {Family::H, 9}, {Family::D, 12}, {Family::S, 16}, {Family::H, 16}}};
    for (std::size_t i = 0; i < Fan.size(); ++i)
        paintPosedCard(p, {200, 166, -28.0 + 14.0 * static_cast<double>(i), 0.82}, fonts, &Fan[i].family,
                       Fan[i].rank);
    constexpr std::array<Family, 4> Row{Family::C, Family::H, Family::D, Family::S};
    for (std::size_t i = 0; i < Row.size(); ++i) {
        const QPointF at(110 + 60.0 * static_cast<double>(i), 194);
        p.setPen(QPen(QColor(Cream), 1.5));
        p.setBrush(QColor(252, 250, 244));
        p.drawEllipse(at, 19, 19);
        p.fillPath(familySymbol(Row[i], QRectF(at.x() - 12, at.y() - 12, 24, 24)), QColor(lookOf(Row[i]).ink));
    }
    return picture;
}

QImage renderIcon(const FontSet& fonts)
{
    QImage picture(256, 256, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    paintPosedCard(p, {128, 210, -18, 1.08}, fonts, nullptr, 0);
    const Family heart = Family::H, spade = Family::S;
    paintPosedCard(p, {128, 210, 0, 1.08}, fonts, &spade, 16);
    paintPosedCard(p, {128, 210, 18, 1.08}, fonts, &heart, 16);
    return picture;
}

} // namespace corvane::assets
