#pragma once

#include "services/VidPidPairs.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// What the controls editor shows and decides, without its widgets: the bound input of each game control for one port
// and input device, the control that waits for its new input, the rebind-all sequence, which axis moves a waiting
// control takes, the conflicts a new binding makes with other controls and hotkeys, and the per-port input devices in
// the settings store, kept valid as controllers come and go.
class ControlsBindings
{
public:
    struct Row
    {
        QString name;
        QString text;
        bool acceptsAxis = false;
    };
    struct Answer
    {
        int row = -1;
        bool hotkeysChanged = false;
    };

    explicit ControlsBindings(VidPidPairs::Pid readerType);

    // The game controls that have a row for the device and port, with their stored codes, in the order of the rows.
    QList<QPair<QString, int>> storedCodes(int port, const QString& device) const;
    static int shownCode(const QString& device, int code);
    void setRows(int port, const QString& device, const QList<Row>& rows);
    const QList<Row>& rows() const { return m_rows; }
    int rowNamed(const QString& name) const;
    // The row other than the waiting one that shows the text, or -1.
    int rowShowing(const QString& text) const;
    void setText(int row, const QString& text);
    void saveMappings() const;

    int listeningRow() const { return m_listening; }
    void listen(int row);
    void stopListening();
    Answer answer(const QString& text);
    // Whether an input reaches the bindings: a waiting control ignores an axis it cannot take, the axis it just took
    // and any axis within 199 ms of the last input, as a stick passes through several directions on its way.
    bool takesInput(const QString& name, bool axis, const QDateTime& now);
    void clearLastAxis() { m_lastAxisName.clear(); }

    bool isRebinding() const { return m_rebinding; }
    void setRebinding(bool rebinding);
    // The next row of the rebind-all sequence, or -1 once every row had its turn.
    int nextRebindRow();

    int portCount() const { return m_portCount; }
    QString storedDevice(int port) const;
    void storeDevice(int port, const QString& identifier);
    QStringList builtInDevices() const;
    void setConnectedDevices(const QStringList& identifiers);
    // Stores the device for the port; a port that had it gets the port's previous device.
    void selectDevice(int port, const QString& identifier);
    // A port whose stored device is gone or used by an earlier port gets a free one.
    void validateSavedDevices();

private:
    bool swapKeyboardHotkey(const QString& newText) const;
    bool releaseControllerHotkey(const QString& newText) const;
    void assignFallbackDevice(int port);

    VidPidPairs::Pid m_readerType;
    int m_portCount = 0;
    int m_port = 0;
    QString m_device;
    QList<Row> m_rows;
    int m_listening = -1;
    QString m_previousText;
    bool m_rebinding = false;
    int m_rebindIndex = -1;
    QString m_lastAxisName;
    QDateTime m_lastInputTime;
    QStringList m_activeDevices;
};
