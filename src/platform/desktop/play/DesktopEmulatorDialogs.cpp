/*
 * Runs the play view's questions as blocking message boxes and turns the button pressed into the
 * result codes of the dialogs interface. The four recurring boxes are built by modalBox on first
 * use and kept; execOverParent places and runs them. The two quit questions ask for the core to be
 * paused before the box opens, and for it to resume only on Cancel. The load failure box is built
 * afresh for each message and lives on the stack.
 */
#include "platform/desktop/play/DesktopEmulatorDialogs.h"

#include "platform/desktop/widgets/GenericAlertBox.h"
#include "platform/desktop/widgets/IntegrityAlertBox.h"
#include "platform/desktop/widgets/QuitAlertBox.h"
#include "platform/desktop/widgets/SaveMismatchAlertBox.h"
#include "platform/desktop/widgets/UnsavedQuitAlertBox.h"
#include "platform/desktop/widgets/uiutil.h"

#include <QDebug>
#include <QWindow>

namespace {

// Built when first asked: most runs never ask, and a box built at start-up is styled with the main window.
template <typename Box> Box* modalBox(std::unique_ptr<Box>& box)
{
    if (!box) {
        box = std::make_unique<Box>(nullptr);
        box->setWindowModality(Qt::WindowModal);
    }
    return box.get();
}

} // namespace

DesktopEmulatorDialogs::DesktopEmulatorDialogs(QWidget* parentWidget) : QObject(nullptr), parent(parentWidget)
{
    qDebug() << "DesktopEmulatorDialogs initialized";
}

DesktopEmulatorDialogs::~DesktopEmulatorDialogs() = default;

int DesktopEmulatorDialogs::execOverParent(QMessageBox* box)
{
    if (parent) {
        QWidget* window = parent->window();
        // winId forces the native window into being. Without it windowHandle is null for a box not
        // shown yet, and the transient parent could not be set.
        box->winId();
        if (box->windowHandle() && window->windowHandle())
            box->windowHandle()->setTransientParent(window->windowHandle());
        // The box needs its final size before it is centred, or the centre is computed from a
        // stale one.
        box->adjustSize();
        uiutil::centerOnWidget(box, window);
    }
    return box->exec();
}

int DesktopEmulatorDialogs::showQuitDialog()
{
    emit onRequestCorePause();
    if (execOverParent(modalBox(quitBox)) == QMessageBox::Cancel) {
        emit onRequestCoreResume();
        return Cancel;
    }
    return Quit;
}

int DesktopEmulatorDialogs::showUnsavedQuitDialog()
{
    emit onRequestCorePause();
    const int answer = execOverParent(modalBox(unsavedQuitBox));
    if (answer == QMessageBox::Cancel) {
        emit onRequestCoreResume();
        return Cancel;
    }
    return answer == QMessageBox::Save ? SaveAndQuit : Quit;
}

int DesktopEmulatorDialogs::showIntegrityCheckDialog(const QString& message)
{
    IntegrityAlertBox* box = modalBox(integrityBox);
    if (!message.isEmpty())
        box->setText(message);
    // Any answer other than Yes counts as Abort.
    return execOverParent(box) == QMessageBox::Yes ? Proceed : Abort;
}

int DesktopEmulatorDialogs::showSaveMismatchDialog(const QString& message)
{
    SaveMismatchAlertBox* box = modalBox(saveMismatchBox);
    if (!message.isEmpty())
        box->setText(message);
    return execOverParent(box) == QMessageBox::Yes ? Proceed : Abort;
}

void DesktopEmulatorDialogs::showLoadFailedDialog(const QString& message)
{
    GenericAlertBox box(tr("Load Failed"), message, ErrorMessages::NoExtraMessage, QMessageBox::Ok, QMessageBox::Ok,
                        QMessageBox::Critical, nullptr);
    box.exec();
}

void DesktopEmulatorDialogs::closeDialogs()
{
    const QList<QMessageBox*> boxes{quitBox.get(), unsavedQuitBox.get(), integrityBox.get(), saveMismatchBox.get()};
    for (QMessageBox* box : boxes) {
        // Boxes not asked for yet are null. reject ends the nested event loop of exec, so the
        // blocked call returns.
        if (box && box->isVisible())
            box->reject();
    }
}
