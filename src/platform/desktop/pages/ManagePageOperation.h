#pragma once

#include "device/DeviceProperties.h"

#include <QByteArray>
#include <QLocale>
#include <QObject>
#include <QString>

class DeviceBase;
class DeviceManager;
class QPushButton;

// The worker behind one transfer page: asks for a file, loads and checks an upload, hands the operation to the
// reader's controller and writes the result file of a read. GUI thread only; the reader does the transfer itself.
// A result file is replaced only after the end of this worker's own operation with no failure before it, so a
// failed, stopped or refused read leaves the chosen file as it was.
class ManagePageOperation : public QObject
{
    Q_OBJECT

public:
    ManagePageOperation(DeviceManager* deviceManager, QObject* parent, QPushButton* actionButton,
                        DeviceProperties::Command command);
    ~ManagePageOperation() override;

    QString getTargetPath() const { return targetPath; }
    void setTargetPath(const QString& path) { targetPath = path; }
    // True from the controller's acceptance of this worker's launch until its end, failure or a reset.
    bool isLaunched() const { return launched; }
    // The last read's result file could not be written (checked by the page before it reports the outcome).
    bool hasResultFileFailed() const { return resultFileFailed; }
    // Why the last result file could not be written, for the user.
    QString getResultFileError() const { return resultFileError; }

    // The cartridge title as one safe file-name component ("game" when nothing usable is left).
    static QString safeFileName(const QString& title);
    QString fileFilter() const;
    QString defaultSuffix() const;
    QString formatSize(qint64 bytes) const;

signals:
    void cancel();
    void launch(DeviceProperties::Command command, QByteArray* data = nullptr, qlonglong size = 0);
    // The controller is running another operation and did not take this one.
    void refused();

public slots:
    void prepare();
    void end();
    void handleActiveDeviceChange(DeviceBase* oldDevice, DeviceBase* newDevice);
    void setTranslatableText();
    void resetOperation();

private:
    void handleOperationStart(DeviceProperties::Command started);
    void handleOperationFail(DeviceProperties::Command failed);
    void handleOperationEnd(DeviceProperties::Command ended);
    QString selectFile();
    bool loadFile(const QString& path);
    void executeOperation(const QString& path);
    bool isFileTooLarge(QString& limitText);
    bool confirmOversizedFile(const QString& limitText);
    void showUploadAlert(const QString& title, const QString& message);
    qlonglong launchSize() const;
    bool usesEncryptedSaves() const;
    bool isRead() const;
    void launchBuffer(QByteArray* data, qlonglong size);
    bool saveResultToFile();
    QByteArray resultBytes() const;

    DeviceManager* deviceManager = nullptr;
    DeviceProperties::Command command;
    QPushButton* actionButton = nullptr;
    QString lastDirectory;
    QString targetPath;
    QByteArray buffer;
    QByteArray decryptedBuffer;
    bool cancelled = false;
    QLocale locale;
    bool launching = false;
    bool startSeen = false;
    bool launched = false;
    bool failedBeforeEnd = false;
    bool resultFileFailed = false;
    QString resultFileError;
};
