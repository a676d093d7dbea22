/*
 * Writes a finished AssetSet to disk: pictures are encoded here as BMP or PNG and sounds as WAV,
 * while the cloth's JPEG bytes go out as they are. The public functions build each path and hand
 * it with its bytes to writeBytes, which throws on the first failure, so files written before that
 * point stay on disk.
 */
#include "tools/assets/AssetOutput.h"

#include "tools/assets/BmpWriter.h"
#include "tools/assets/ImageEncoding.h"
#include "tools/assets/WavWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace corvane::assets {

namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    // mkpath also succeeds when the folder is already there, so a second run into the same tree
    // passes.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw std::runtime_error("cannot create the folder of " + path.toStdString());
    QFile file(path);
    // QFile buffers what it is given, so a full disk may show only at the flush; left to the
    // destructor, that error would be lost.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush())
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
}

QString joined(const QString& root, const QString& folder, const QString& name)
{
    return root + QLatin1Char('/') + folder + QLatin1Char('/') + name;
}

// The master of "NAME.ext" is "NAME.png" and its smaller one "NAME-2x.png",
// the rule the game looks them up by.
QString masterFileName(const QString& fileName, const QString& suffix = {})
{
    // Cuts at the last dot: "fntDigit.bmp" with the suffix "-2x" becomes "fntDigit-2x.png".
    // Without a dot, left(-1) keeps the whole name.
    return fileName.left(fileName.lastIndexOf(QLatin1Char('.'))) + suffix + QStringLiteral(".png");
}

} // namespace

void writeResTree(const AssetSet& set, const QString& root)
{
    for (const Picture& p : set.bitmaps)
        writeBytes(joined(root, p.folder, p.fileName), encodeBmp24(p.image));
    writeBytes(joined(root, QStringLiteral("Bitmaps"), QStringLiteral("Back_800x600.jpg")), set.clothJpeg);
    // The picture's own folder is dropped here, so names must differ across folders even without
    // their extensions, or one master overwrites another.
    for (const Picture& p : set.masters)
        writeBytes(joined(root, QStringLiteral("Master"), masterFileName(p.fileName)), encodePng(p.image));
    writeBytes(joined(root, QStringLiteral("Master"), QStringLiteral("Cloth.jpg")), set.clothMasterJpeg);
    for (const Picture& p : set.smallMasters)
        writeBytes(joined(root, QStringLiteral("Master"), masterFileName(p.fileName, QStringLiteral("-2x"))),
                   encodePng(p.image));
    writeBytes(joined(root, QStringLiteral("Master"), QStringLiteral("Cloth-2x.jpg")), set.clothSmallMasterJpeg);
    for (const NamedSound& s : set.sounds)
        writeBytes(joined(root, QStringLiteral("Sounds"), s.fileName), encodeWav(s.sound));
}

void writeDialogPictures(const AssetSet& set, const QString& folder)
{
    writeBytes(folder + QStringLiteral("/title.png"), encodePng(set.titlePicture));
    writeBytes(folder + QStringLiteral("/deck.png"), encodePng(set.deckPicture));
    // Qt's name for a picture of twice the pixels.
    writeBytes(folder + QStringLiteral("/title@2x.png"), encodePng(set.titlePicture2x));
    writeBytes(folder + QStringLiteral("/deck@2x.png"), encodePng(set.deckPicture2x));
}

void writeIcon(const AssetSet& set, const QString& file) { writeBytes(file, encodePng(set.icon)); }

} // namespace corvane::assets
