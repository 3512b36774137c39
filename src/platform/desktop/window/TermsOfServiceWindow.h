#pragma once

#include <QMainWindow>
#include <QString>

class QCloseEvent;
class QPushButton;
class QTextEdit;

// The licence terms with Decline and I Agree. A stored acceptance counts only for the exact text it was given for
// (its SHA-256 digest): one changed byte asks again. The texts are set once, in the language in force then.
class TermsOfServiceWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit TermsOfServiceWindow(QWidget* parent = nullptr);

    // True at once when the current terms stand accepted (unless force). Otherwise shows the window application-modal
    // and waits in a local event loop: true after I Agree (stored first); false after Decline, after the window was
    // closed, or when the loop was ended from outside. Instead of ending the process here, a decline leaves the
    // caller to shut down in order: isDeclined() tells it apart.
    bool ensureAccepted(bool force);
    bool isDeclined() const { return m_declined; }

    // Lower-case hex SHA-256 of the terms resource's bytes as stored (CRLF included); "unknown" without it.
    static QString currentTermsVersion();
    static bool isAccepted();
    // Stores the digest of the text this window shows, not of whatever the resource holds now.
    void storeAcceptance();

signals:
    void accepted();
    void declined();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void accept();
    void decline();

    QTextEdit* m_textEdit = nullptr;
    QPushButton* m_acceptButton = nullptr;
    QPushButton* m_declineButton = nullptr;
    QString m_version;
    bool m_accepted = false;
    bool m_declined = false;
};
