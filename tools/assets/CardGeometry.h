#pragma once
#include <QPainterPath>
#include <QRectF>

namespace corvane::assets {

inline constexpr int CardWidth = 102;
inline constexpr int CardHeight = 153;
inline constexpr double CardCornerRadius = 7.0;

// The card's outline in card pixels; outside it a card picture is key colour.
inline QPainterPath cardOutline()
{
    QPainterPath p;
    p.addRoundedRect(QRectF(0.5, 0.5, CardWidth - 1.0, CardHeight - 1.0), CardCornerRadius, CardCornerRadius);
    return p;
}

} // namespace corvane::assets
