#include "app/dialog/RunStartupDialog.h"

#include "app/dialog/frmStartup.h"

#include <QApplication>

#include <memory>

namespace corvane {

bool RunStartupDialog(int& argc, char** argv, StartOptions& out)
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

    // Every window and pending deletion is gone before the application
    // closes its display connection at the end of this scope.
    dialog.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return started;
}

} // namespace corvane
