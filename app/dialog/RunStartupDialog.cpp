#include "app/dialog/RunStartupDialog.h"

#include "app/dialog/frmStartup.h"

#include <QApplication>
#include <QScreen>

#include <memory>

namespace corvane {

bool RunStartupDialog(int& argc, char** argv, StartOptions& out, DialogScreen* shownOn)
{
    const KeptSettings last = Settings::Load();
    QApplication app(argc, argv);
    auto dialog = std::make_unique<frmStartup>(last);
    dialog->exec();
    const bool started = dialog->Started();
    if (started) {
        out = dialog->Options();
        Settings::Save(dialog->Kept());
    }
    if (shownOn != nullptr) {
        *shownOn = {QGuiApplication::platformName().toStdString(), false, 0, 0};
        // The corner of a screen's geometry is the same in device pixels
        // and in Qt's scaled ones.
        if (const QScreen* screen = dialog->screen()) {
            shownOn->Known = true;
            shownOn->X = screen->geometry().x();
            shownOn->Y = screen->geometry().y();
        }
    }

    // Every window and pending deletion is gone before the application
    // closes its display connection at the end of this scope.
    dialog.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return started;
}

} // namespace corvane
