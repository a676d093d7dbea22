// corvane-assets: draws every picture and synthesises every sound of the game.
//
//   corvane-assets [--res DIR] [--dialog DIR] [--icon FILE] [--contact-sheet FILE]
#include "tools/assets/AssetOutput.h"
#include "tools/assets/AssetSet.h"
#include "tools/assets/ContactSheet.h"
#include "tools/assets/FontFiles.h"
#include "tools/assets/ImageEncoding.h"

#include <QFile>
#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// Qt wants a private runtime folder even off screen; without XDG_RUNTIME_DIR
// it makes /tmp/runtime-<user> and leaves it. A folder of the run's own stands
// in and goes with it.
class PrivateRuntimeFolder {
public:
    PrivateRuntimeFolder()
    {
        // A folder that is already configured is left alone; path_ stays empty, so the destructor
        // removes nothing.
        if (std::getenv("XDG_RUNTIME_DIR") != nullptr)
            return;
        // mkdtemp replaces the X characters in place, so the pattern must be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "corvane-assets-XXXXXX").string();
        // Failure here is not fatal: the variable stays unset and the run goes on without a folder
        // of its own.
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        path_ = pattern;
        ::setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
    }
    // A copy would remove the folder while the other object still relied on it.
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;
    ~PrivateRuntimeFolder()
    {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }

private:
    std::filesystem::path path_;
};

// An empty field means that output was not asked for.
struct Options {
    QString resDir;
    QString dialogDir;
    QString iconFile;
    QString contactSheet;
};

constexpr const char* Usage =
    "usage: corvane-assets [--res DIR] [--dialog DIR] [--icon FILE] [--contact-sheet FILE]\n";

std::optional<Options> parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        // Every option takes a value, so a last argument standing alone is a usage error, whatever
        // it is.
        if (i + 1 >= argc)
            return std::nullopt;
        const QString value = QString::fromLocal8Bit(argv[++i]);
        if (arg == QLatin1String("--res"))
            o.resDir = value;
        else if (arg == QLatin1String("--dialog"))
            o.dialogDir = value;
        else if (arg == QLatin1String("--icon"))
            o.iconFile = value;
        else if (arg == QLatin1String("--contact-sheet"))
            o.contactSheet = value;
        else
            return std::nullopt;
    }
    // With no output requested there is nothing to do, and the caller prints the usage text.
    if (o.resDir.isEmpty() && o.dialogDir.isEmpty() && o.iconFile.isEmpty() && o.contactSheet.isEmpty())
        return std::nullopt;
    return o;
}

// Builds the full asset set whichever outputs are requested, then writes them one after another. A
// failure throws and leaves the outputs already written in place.
void run(const Options& o)
{
    using namespace corvane::assets;
    const FontSet fonts = loadFonts();
    const AssetSet set = buildAssets(fonts);
    if (!o.resDir.isEmpty())
        writeResTree(set, o.resDir);
    if (!o.dialogDir.isEmpty())
        writeDialogPictures(set, o.dialogDir);
    if (!o.iconFile.isEmpty())
        writeIcon(set, o.iconFile);
    if (!o.contactSheet.isEmpty()) {
        QFile file(o.contactSheet);
        // Encoded before the file is opened, because opening truncates it; if drawing throws, an
        // existing sheet survives.
        const QByteArray png = encodePng(renderContactSheet(set, fonts));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(png) != png.size())
            throw std::runtime_error("cannot write " + o.contactSheet.toStdString());
    }
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fputs(Usage, stderr);
        return 2;
    }
    // No display is needed: render off screen, whatever the environment says.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the application so that it is destroyed after it: Qt finds the folder at
    // startup and is finished with it before removal.
    const PrivateRuntimeFolder runtime;
    // Must exist before run(), since Qt's font handling depends on the application object.
    QGuiApplication app(argc, argv);
    try {
        run(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "corvane-assets: %s\n", e.what());
        // Returning, rather than calling exit(), lets the destructors run, so the private folder
        // is removed after a failure too.
        return 1;
    }
    return 0;
}
