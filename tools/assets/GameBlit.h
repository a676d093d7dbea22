#pragma once
// The game's way of drawing: whole pictures and glyphs copied 1:1, skipping
// key-coloured pixels. Used to preview how the pictures will look in play.
#include <QImage>
#include <QPoint>
#include <QString>

namespace corvane::assets {

void blitKeyed(QImage& target, const QImage& source, QPoint at);

// Text from a glyph sheet: one cell per character, 17 pixels apart.
void drawGlyphText(QImage& target, const QImage& fontSheet, QPoint at, const QString& text);

// The sheet with its key replaced by `background`, to show it as it appears.
QImage unkeyed(const QImage& picture, QColor background);

} // namespace corvane::assets
