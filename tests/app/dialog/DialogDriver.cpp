/*
 * Waits for the dialog's event loop through a queued call, then finds the visible dialog and
 * carries out the program arguments on it one by one.
 */
#include "DialogDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>

namespace corvane {
namespace {

QWidget* ShownDialog()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("frmStartup") && window->isVisible())
            return window;
    }
    return nullptr;
}

void PlayArguments()
{
    QWidget* dialog = ShownDialog();
    if (dialog == nullptr) {
        QCoreApplication::exit(1); // leaves the dialog's loop instead of hanging
        return;
    }
    // A word that names no button is passed over, and the next one still runs.
    for (const QString& step : QCoreApplication::arguments().mid(1)) {
        if (step == QLatin1String("close"))
            dialog->close();
        else if (auto* button = dialog->findChild<QAbstractButton*>(step))
            button->click();
    }
}

} // namespace

// The application object must exist by now, as it receives the call.
void DriveDialogFromArguments()
{
    // Runs once the dialog's event loop is going.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &PlayArguments, Qt::QueuedConnection);
}

} // namespace corvane
