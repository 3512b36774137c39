#pragma once

#include <QByteArray>
#include <QMainWindow>
#include <QString>

class QEventLoop;
class QCloseEvent;

// The terms of use and the buttons to decline or agree. The stored acceptance counts only for the terms text it was
// given for: a changed text asks again.
class TermsOfServiceWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit TermsOfServiceWindow(QWidget* parent = nullptr);

    // True at once when the current terms stand accepted (unless force). Otherwise shows the window application-modal
    // and waits in a local event loop: true after "Agree" (stored and synced first); false after "Decline", after the
    // window was closed, or when the loop was ended from outside. Unlike ending the process here, a decline leaves
    // the caller to shut down in order: isDeclined() then tells it apart.
    bool ensureAccepted(bool force);
    bool isDeclined() const { return m_declined; }

    static QString termsText();
    // Lower-case hex SHA-256 of the terms text: the value stored as the accepted terms version.
    static QString termsVersion();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void finish(bool accepted);

    QEventLoop* m_loop = nullptr;
    bool m_accepted = false;
    bool m_declined = false;
};
