// Checks what the game relies on in the asset generator's output: the tree
// the build made with it, read back with readers of our own, and a fresh run
// that must give the same bytes.
#include "tests/tools/assets/BmpFile.h"
#include "tests/tools/assets/WavFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string_view>

namespace corvane::tests {
namespace {

constexpr int CellWidth = 19;
constexpr int CellHeight = 27;
constexpr int CellsPerRow = 20;

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Relative path -> bytes of every file below `root`.
std::map<QString, QByteArray> filesBelow(const QString& root)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(root).relativeFilePath(path)] = readAll(path);
    }
    return files;
}

void generateInto(const QString& out)
{
    QProcess generator;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    generator.setProcessEnvironment(env);
    generator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    generator.start(QStringLiteral(CORVANE_ASSETS_EXE),
                    {QStringLiteral("--res"), out + QStringLiteral("/res"), QStringLiteral("--dialog"),
                     out + QStringLiteral("/dialog"), QStringLiteral("--icon"), out + QStringLiteral("/corvane.png")});
    ASSERT_TRUE(generator.waitForFinished(-1));
    ASSERT_EQ(generator.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(generator.exitCode(), 0);
}

// What one run writes below out: the tree, the dialog's pictures and the icon
// (the build keeps a stamp and perhaps a contact sheet beside them).
std::map<QString, QByteArray> generatedFiles(const QString& out)
{
    std::map<QString, QByteArray> files;
    for (const QString& folder : {QStringLiteral("res"), QStringLiteral("dialog")})
        for (const auto& [path, bytes] : filesBelow(out + QLatin1Char('/') + folder))
            files[folder + QLatin1Char('/') + path] = bytes;
    files[QStringLiteral("corvane.png")] = readAll(out + QStringLiteral("/corvane.png"));
    return files;
}

// The tree the build generated, with the same command the tests would run.
class GeneratedAssets : public testing::Test {
protected:
    static QString out() { return QStringLiteral(CORVANE_ASSETS_DIR); }
    static QString res(const QString& relative) { return out() + QStringLiteral("/res/") + relative; }

    static Bmp24 bmp(const QString& relative)
    {
        QString why;
        std::optional<Bmp24> parsed = parseBmp24(readAll(res(relative)), why);
        EXPECT_TRUE(parsed.has_value()) << relative.toStdString() << ": " << why.toStdString();
        return parsed.value_or(Bmp24{});
    }

    static std::vector<QString> bitmapNames()
    {
        std::vector<QString> names;
        for (const auto& [path, bytes] : filesBelow(out() + QStringLiteral("/res")))
            if (path.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive))
                names.push_back(path);
        return names;
    }
};

std::set<QString> expectedResTree()
{
    std::set<QString> names;
    for (const char* block : {"C", "D", "H", "S"})
        for (int rank = 2; rank <= 16; ++rank)
            names.insert(QStringLiteral("Royal/%1%2.BMP").arg(rank).arg(QLatin1String(block)));
    for (const char* name :
         {"Royal/S_cardback.bmp", "Bitmaps/Back_800x600.jpg", "Bitmaps/Scorepage_800x600.bmp",
          "Bitmaps/line_horz.bmp", "Bitmaps/line_vert.bmp", "Bitmaps/mouse.bmp", "fntFonts/fntHandParker.bmp",
          "fntFonts/fntDigit.bmp", "fntFonts/fntDeluxe.bmp", "Sounds/CARD_FLIP.WAV", "Sounds/CARD_FLIP2.WAV",
          "Sounds/CARD_FLIP3.WAV", "Sounds/SIGN1.WAV", "Sounds/SIGN2.WAV", "Sounds/SIGN3.WAV", "Sounds/SHUFFLE.WAV",
          "Sounds/INTRO.WAV", "Sounds/WIN_GAME.WAV", "Sounds/LOSE_GAME.WAV"})
        names.insert(QString::fromLatin1(name));
    // Every picture again, large, under its own name in Master/, at four and
    // at two times the size.
    for (const QString& suffix : {QString(), QStringLiteral("-2x")}) {
        for (const char* block : {"C", "D", "H", "S"})
            for (int rank = 2; rank <= 16; ++rank)
                names.insert(QStringLiteral("Master/%1%2%3.png").arg(rank).arg(QLatin1String(block), suffix));
        for (const char* name : {"S_cardback", "Scorepage_800x600", "line_horz", "line_vert", "mouse",
                                 "fntHandParker", "fntDigit", "fntDeluxe"})
            names.insert(QStringLiteral("Master/%1%2.png").arg(QLatin1String(name), suffix));
        names.insert(QStringLiteral("Master/Cloth%1.jpg").arg(suffix));
    }
    return names;
}

TEST_F(GeneratedAssets, SameSourcesGiveTheSameBytes)
{
    QTemporaryDir fresh;
    ASSERT_TRUE(fresh.isValid());
    generateInto(fresh.path());
    const auto a = generatedFiles(out());
    const auto b = generatedFiles(fresh.path());
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [path, bytes] : a) {
        ASSERT_TRUE(b.count(path)) << path.toStdString();
        EXPECT_FALSE(bytes.isEmpty()) << path.toStdString();
        EXPECT_TRUE(b.at(path) == bytes) << path.toStdString() << " differs between two runs";
    }
}

TEST_F(GeneratedAssets, TreeHoldsExactlyTheGamesFilesInTheirFormats)
{
    std::set<QString> found;
    for (const auto& [path, bytes] : filesBelow(out() + QStringLiteral("/res")))
        found.insert(path);
    EXPECT_EQ(found, expectedResTree());

    for (const QString& name : bitmapNames()) {
        const Bmp24 picture = bmp(name);
        if (name.startsWith(QStringLiteral("Royal/"))) {
            EXPECT_EQ(picture.width, 102) << name.toStdString();
            EXPECT_EQ(picture.height, 153) << name.toStdString();
        }
    }
    const Bmp24 mouse = bmp(QStringLiteral("Bitmaps/mouse.bmp"));
    EXPECT_EQ(mouse.width, 32);
    EXPECT_EQ(mouse.height, 32);

    // The page is drawn at (156, 4) on 800 x 600, the rules at fixed places on
    // it, and the rows run from y 94 to the result line at 469.
    const Bmp24 page = bmp(QStringLiteral("Bitmaps/Scorepage_800x600.bmp"));
    EXPECT_LE(156 + page.width, 800);
    EXPECT_LE(4 + page.height, 600);
    EXPECT_GE(4 + page.height, 469 + CellHeight);
    EXPECT_GE(156 + page.width, 208 + 18 * 17);
    const Bmp24 horz = bmp(QStringLiteral("Bitmaps/line_horz.bmp"));
    const Bmp24 vert = bmp(QStringLiteral("Bitmaps/line_vert.bmp"));
    EXPECT_GT(horz.width, horz.height);
    EXPECT_GT(vert.height, vert.width);
    EXPECT_LE(223 + horz.width, 156 + page.width);
    EXPECT_LE(430 + horz.height, 4 + page.height);
    EXPECT_LE(64 + vert.height, 4 + page.height);

    QImage cloth;
    ASSERT_TRUE(cloth.load(res(QStringLiteral("Bitmaps/Back_800x600.jpg")), "JPG"));
    EXPECT_EQ(cloth.size(), QSize(800, 600));

    // The masters are the same pictures at exactly four and two times the size.
    for (const auto& [suffix, times] : {std::pair{QString(), 4}, std::pair{QStringLiteral("-2x"), 2}}) {
        for (const QString& name : bitmapNames()) {
            const Bmp24 one = bmp(name);
            const QString master = QStringLiteral("Master/") + QFileInfo(name).completeBaseName() + suffix + QStringLiteral(".png");
            EXPECT_EQ(QImage(res(master), "PNG").size(), QSize(one.width * times, one.height * times))
                << master.toStdString();
        }
        const QString clothMaster = QStringLiteral("Master/Cloth") + suffix + QStringLiteral(".jpg");
        EXPECT_EQ(QImage(res(clothMaster), "JPG").size(), QSize(800 * times, 600 * times)) << clothMaster.toStdString();
    }
    QImage icon;
    ASSERT_TRUE(icon.load(out() + QStringLiteral("/corvane.png"), "PNG"));
    EXPECT_EQ(icon.size(), QSize(256, 256));
    for (const char* dialog : {"/dialog/title.png", "/dialog/deck.png"})
        EXPECT_FALSE(QImage(out() + QLatin1String(dialog), "PNG").isNull()) << dialog;
}

// Mean difference of the colour channels, 0..255, of two pictures of a size.
double MeanDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

// For screens of two pixels a point: the same pictures at twice the size,
// drawn so (shrunk, they are the small ones; the small ones blown up are
// not them).
TEST_F(GeneratedAssets, TheDialogPicturesAreDrawnAgainAtTwiceTheSize)
{
    for (const auto& [name, size] : {std::pair{"title", QSize(480, 100)}, std::pair{"deck", QSize(400, 220)}}) {
        SCOPED_TRACE(name);
        const QImage one(out() + QStringLiteral("/dialog/%1.png").arg(QLatin1String(name)), "PNG");
        const QImage two(out() + QStringLiteral("/dialog/%1@2x.png").arg(QLatin1String(name)), "PNG");
        ASSERT_EQ(one.size(), size);
        ASSERT_EQ(two.size(), 2 * size);
        const double shrunk = MeanDifference(two.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), one);
        const double blownUp = MeanDifference(one.scaled(2 * size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), two);
        EXPECT_LT(shrunk, 1.5) << "the large picture shows the same";
        EXPECT_GT(blownUp, 3 * shrunk) << "the large picture has the detail the small one lacks";
    }
}

bool isKeyLike(const Rgb& p) { return rgb565(p) == rgb565(Key); }

TEST_F(GeneratedAssets, OnlyTheKeyItselfTurnsIntoTheKeyColour)
{
    for (const QString& name : bitmapNames()) {
        const Bmp24 picture = bmp(name);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const Rgb& p = picture.at(x, y);
                ASSERT_TRUE(p == Key || !isKeyLike(p))
                    << name.toStdString() << " (" << x << ", " << y << ") becomes transparent in 16 bits";
            }
    }
    // The cloth is drawn without a key, so not even the key itself may appear.
    const QImage cloth = QImage(res(QStringLiteral("Bitmaps/Back_800x600.jpg")), "JPG").convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < cloth.height(); ++y)
        for (int x = 0; x < cloth.width(); ++x) {
            const QRgb c = cloth.pixel(x, y);
            ASSERT_FALSE(isKeyLike({static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
                                    static_cast<std::uint8_t>(qBlue(c))}));
        }

    // Rounded corners: the corner pixels are transparent, the edges between
    // them are card.
    const Bmp24 card = bmp(QStringLiteral("Royal/16S.BMP"));
    for (auto [x, y] : {std::pair{0, 0}, {101, 0}, {0, 152}, {101, 152}})
        EXPECT_EQ(card.at(x, y), Key) << x << ", " << y;
    for (auto [x, y] : {std::pair{51, 0}, {0, 76}, {101, 76}, {51, 152}, {51, 76}})
        EXPECT_NE(card.at(x, y), Key) << x << ", " << y;

    // The game draws the pointer at (mouse - 16): its tip is pixel (16, 16)
    // and nothing of it lies above or left of the tip.
    const Bmp24 mouse = bmp(QStringLiteral("Bitmaps/mouse.bmp"));
    EXPECT_NE(mouse.at(16, 16), Key);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (x < 16 || y < 16) {
                ASSERT_EQ(mouse.at(x, y), Key) << x << ", " << y;
            }
        }
    // Nor is any of it cut by the picture's bottom or right edge.
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(mouse.at(i, 31), Key) << "bottom row, x = " << i;
        EXPECT_EQ(mouse.at(31, i), Key) << "right column, y = " << i;
    }
}

// Width of the ink of a glyph cell, in pixels.
int InkWidth(const Bmp24& font, int code)
{
    const int k = code - 32;
    const int left = (k % CellsPerRow) * CellWidth, top = (k / CellsPerRow) * CellHeight;
    int first = CellWidth, last = -1;
    for (int y = top; y < top + CellHeight; ++y)
        for (int x = 0; x < CellWidth; ++x)
            if (font.at(left + x, y) != Key) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return last - first + 1;
}

// Score-sheet text advances 17 pixels a character: narrow glyphs leave gaps
// that split "15" into "1 5" and names into single letters.
TEST_F(GeneratedAssets, HandwritingFillsItsAdvance)
{
    const Bmp24 font = bmp(QStringLiteral("fntFonts/fntHandParker.bmp"));
    for (const char c : std::string_view("0234567890ABDHMNORSTUWabdeghnopquw")) {
        EXPECT_GE(InkWidth(font, c), 13) << c;
    }
    EXPECT_GE(InkWidth(font, '1'), 8);
}

constexpr bool hasVisibleGlyph(int code) { return (code > 32 && code < 127) || (code > 160 && code != 173); }

TEST_F(GeneratedAssets, FontCellsHoldCleanGlyphsInTheirOwnColumns)
{
    for (const char* file : {"fntFonts/fntHandParker.bmp", "fntFonts/fntDigit.bmp", "fntFonts/fntDeluxe.bmp"}) {
        SCOPED_TRACE(file);
        const Bmp24 font = bmp(QString::fromLatin1(file));
        ASSERT_EQ(font.width, CellsPerRow * CellWidth);
        ASSERT_EQ(font.height, 12 * CellHeight); // codes 32..255 in rows of 20
        for (int code = 32; code <= 255; ++code) {
            const int k = code - 32;
            const int left = (k % CellsPerRow) * CellWidth, top = (k / CellsPerRow) * CellHeight;
            int ink = 0;
            for (int y = top; y < top + CellHeight; ++y)
                for (int x = left; x < left + CellWidth; ++x) {
                    const Rgb& p = font.at(x, y);
                    if (p == Key)
                        continue;
                    ++ink;
                    // Text advances 17 pixels: the last two columns belong to the next glyph.
                    ASSERT_LT(x - left, 17) << "code " << code << " reaches the next glyph";
                    // A pixel mixed with the key would show as a pink fringe.
                    ASSERT_FALSE(p.r > p.g + 80 && p.b > p.g + 80) << "code " << code << " has a pink pixel";
                }
            if (hasVisibleGlyph(code)) {
                EXPECT_GT(ink, 6) << "code " << code << " has no glyph";
            } else {
                EXPECT_EQ(ink, 0) << "code " << code << " should be empty";
            }
        }
    }
    // Dark ink for the paper, light digits for the cloth: the '0' cell.
    const auto extremes = [](const char* file) {
        const Bmp24 font = bmp(QString::fromLatin1(file));
        int darkest = 255 * 3, brightest = 0;
        for (int y = CellHeight; y < 2 * CellHeight; ++y)
            for (int x = 16 * CellWidth; x < 17 * CellWidth; ++x)
                if (font.at(x, y) != Key) {
                    const Rgb& p = font.at(x, y);
                    darkest = std::min(darkest, p.r + p.g + p.b);
                    brightest = std::max(brightest, p.r + p.g + p.b);
                }
        return std::pair{darkest, brightest};
    };
    EXPECT_LT(extremes("fntFonts/fntHandParker.bmp").first, 3 * 80);
    EXPECT_GT(extremes("fntFonts/fntDigit.bmp").second, 3 * 180);
}

TEST_F(GeneratedAssets, SoundsAreShortUnclippedStereoPcm)
{
    std::map<QString, std::vector<std::int16_t>> loaded;
    for (const QString& name : expectedResTree()) {
        if (!name.startsWith(QStringLiteral("Sounds/")))
            continue;
        SCOPED_TRACE(name.toStdString());
        QString why;
        const std::optional<Wav> wav = parseWav(readAll(res(name)), why);
        ASSERT_TRUE(wav.has_value()) << why.toStdString();
        EXPECT_EQ(wav->channels, 2);
        EXPECT_EQ(wav->sampleRate, 22050);
        EXPECT_EQ(wav->bitsPerSample, 16);
        EXPECT_EQ(wav->blockAlign, 4);
        EXPECT_EQ(wav->byteRate, 88200);
        const double seconds = static_cast<double>(wav->samples.size()) / 2 / 22050;
        EXPECT_GT(seconds, 0.05);
        EXPECT_LT(seconds, 3.0);
        int peak = 0;
        for (std::int16_t s : wav->samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LT(peak, 32767 * 9 / 10) << "too close to full scale";
        EXPECT_GT(peak, 3000) << "too quiet to hear";
        // Starts and ends at rest: no click.
        for (std::size_t i : {std::size_t{0}, std::size_t{1}, wav->samples.size() - 2, wav->samples.size() - 1})
            EXPECT_LT(std::abs(static_cast<int>(wav->samples[i])), 200);
        loaded[name] = wav->samples;
    }
    // Three flips and three pen strokes, each different from its siblings.
    for (const char* family : {"Sounds/CARD_FLIP", "Sounds/SIGN"}) {
        std::vector<std::vector<std::int16_t>> variants;
        for (const auto& [name, samples] : loaded)
            if (name.startsWith(QLatin1String(family)))
                variants.push_back(samples);
        ASSERT_EQ(variants.size(), 3u) << family;
        EXPECT_NE(variants[0], variants[1]);
        EXPECT_NE(variants[1], variants[2]);
        EXPECT_NE(variants[0], variants[2]);
    }
}

} // namespace
} // namespace corvane::tests
