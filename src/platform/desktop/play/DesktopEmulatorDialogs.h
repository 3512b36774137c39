#pragma once

#include "platform/common/IEmulatorDialogs.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

class QMessageBox;
class QuitAlertBox;
class UnsavedQuitAlertBox;
class IntegrityAlertBox;
class SaveMismatchAlertBox;

// The game view's questions as the desktop's alert boxes. The object and its boxes have no Qt parent: the view's
// shared pointer owns the object and the object owns its boxes, so each goes exactly once whichever of the window
// and the view is destroyed first. The boxes are window-modal over the given widget and centred on it by hand.
class DesktopEmulatorDialogs : public QObject, public IEmulatorDialogs
{
    Q_OBJECT

public:
    explicit DesktopEmulatorDialogs(QWidget* parent);
    ~DesktopEmulatorDialogs() override;

    int showQuitDialog() override;
    int showUnsavedQuitDialog() override;
    int showIntegrityCheckDialog(const QString& message) override;
    int showSaveMismatchDialog(const QString& message) override;
    void showLoadFailedDialog(const QString& message) override;
    void closeDialogs() override;

signals:
    void onRequestCorePause();
    void onRequestCoreResume();

private:
    int execOverParent(QMessageBox* box);

    std::unique_ptr<QuitAlertBox> quitBox;
    std::unique_ptr<UnsavedQuitAlertBox> unsavedQuitBox;
    std::unique_ptr<IntegrityAlertBox> integrityBox;
    std::unique_ptr<SaveMismatchAlertBox> saveMismatchBox;
    QPointer<QWidget> parent;
};
