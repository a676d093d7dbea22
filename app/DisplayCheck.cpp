#include "app/DisplayCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace corvane {
namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// A Qt platform plugin for Wayland in one of the folders Qt looks in.
bool QtHasWaylandPlugin()
{
    QStringList folders;
    const std::string own = Environment("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!own.empty())
        folders << QString::fromStdString(own);
    // Before any application exists this is the plugin folders of Qt
    // itself and of QT_PLUGIN_PATH.
    for (const QString& path : QCoreApplication::libraryPaths())
        folders << path + QStringLiteral("/platforms");
    for (const QString& folder : folders)
        if (!QDir(folder).entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty())
            return true;
    return false;
}

} // namespace

DisplayFacts GatherDisplayFacts(const CommandLine& line)
{
    DisplayFacts f;
    if (!line.QtPlatform.empty()) {
        f.QtPlatform = line.QtPlatform;
        f.QtPlatformFrom = "-platform";
    } else if (!Environment("QT_QPA_PLATFORM").empty()) {
        f.QtPlatform = Environment("QT_QPA_PLATFORM");
        f.QtPlatformFrom = "QT_QPA_PLATFORM";
    }
    f.XDisplay = !line.QtDisplay.empty() ? line.QtDisplay : Environment("DISPLAY");
    f.XAnswers = !f.XDisplay.empty() && XDisplayAnswers(f.XDisplay);
    // As libwayland does: wayland-0 unless named; Qt tries it in a Wayland
    // session even without the name.
    f.WaylandDisplay = Environment("WAYLAND_DISPLAY");
    if (f.WaylandDisplay.empty() && Environment("XDG_SESSION_TYPE") == "wayland")
        f.WaylandDisplay = "wayland-0";
    f.WaylandAnswers =
        !f.WaylandDisplay.empty() && WaylandDisplayAnswers(f.WaylandDisplay, std::getenv("XDG_RUNTIME_DIR"));
    f.QtHasWayland = f.WaylandAnswers && QtHasWaylandPlugin();
    f.SdlHasWayland = SdlHasWaylandDriver();
    return f;
}

bool PrepareDisplay(const CommandLine& line)
{
    const DisplayVerdict verdict = JudgeDisplays(GatherDisplayFacts(line));
    if (!verdict.NoDisplay.empty()) {
        std::fprintf(stderr, "corvane: no display: %s\n", verdict.NoDisplay.c_str());
        return false;
    }
    if (!verdict.QtPlatform.empty())
        setenv("QT_QPA_PLATFORM", verdict.QtPlatform.c_str(), 1);
    return true;
}

std::optional<DesktopPoint> FollowDialog(const DialogScreen& shown)
{
    FollowDialogDisplaySystem(shown.Platform);
    if (!shown.Known)
        return std::nullopt;
    return DesktopPoint{shown.X, shown.Y};
}

} // namespace corvane
