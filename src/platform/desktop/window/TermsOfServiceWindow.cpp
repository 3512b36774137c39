/*
 * Shows the licence terms and turns the user's answer into the return value of ensureAccepted(),
 * which waits in an event loop for accepted() or declined(). The constructor reads the text once
 * and keeps its digest, and accept() stores that digest, so the record matches what was on screen.
 * Both buttons and the title bar end in closeEvent(), where two flags tell whether the answer has
 * already been reported.
 */
#include "platform/desktop/window/TermsOfServiceWindow.h"

#include "platform/desktop/widgets/uiutil.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The terms come from the resources only: a file in the working directory could put words in the program's mouth.
const QString termsResource = QStringLiteral(":/text/terms.txt");

// Raw bytes, line ends as stored: they are what the digest covers.
QByteArray readTerms(bool* opened = nullptr)
{
    QFile file(termsResource);
    const bool ok = file.open(QIODevice::ReadOnly);
    // Lets a caller tell a resource that can't be opened from an empty one, as both give empty
    // bytes.
    if (opened) {
        *opened = ok;
    }
    return ok ? file.readAll() : QByteArray();
}

QString digest(const QByteArray& bytes)
{
    // 32 bytes as two hex digits each: 64 ASCII characters.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace

TermsOfServiceWindow::TermsOfServiceWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("termsOfServiceWindow"));
    m_textEdit = new QTextEdit(this);
    m_acceptButton = new QPushButton(this);
    m_declineButton = new QPushButton(this);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    uiutil::setObjectAndAccessibleName(this, m_textEdit, QStringLiteral("tosTextEdit"));
    m_textEdit->setReadOnly(true);
    m_textEdit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Hides the text cursor that keyboard selection would otherwise bring up in a read-only text.
    m_textEdit->setCursorWidth(0);

    auto* buttons = new QHBoxLayout();
    uiutil::setObjectAndAccessibleName(this, m_declineButton, QStringLiteral("tosDeclineButton"));
    m_declineButton->setText(tr("Decline"));
    connect(m_declineButton, &QPushButton::clicked, this, &TermsOfServiceWindow::decline);
    uiutil::setObjectAndAccessibleName(this, m_acceptButton, QStringLiteral("tosAcceptButton"));
    m_acceptButton->setText(tr("I Agree"));
    m_acceptButton->setEnabled(true);
    m_acceptButton->setDefault(true);
    connect(m_acceptButton, &QPushButton::clicked, this, &TermsOfServiceWindow::accept);
    buttons->addWidget(m_declineButton);
    buttons->addStretch();
    buttons->addWidget(m_acceptButton);

    layout->setSpacing(15);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(m_textEdit, 1);
    layout->addLayout(buttons);
    setCentralWidget(central);

    const QByteArray bytes = readTerms();
    // m_version stays empty here. currentTermsVersion() returns a digest or "unknown", never an
    // empty string, so an acceptance given without the text won't count at the next check.
    if (bytes.isEmpty()) {
        m_textEdit->setPlainText(tr("Error: Could not load Terms of Service."));
    } else {
        QString text = QString::fromUtf8(bytes);
        // Only the displayed copy is changed; the digest below is taken from the untouched bytes,
        // as in currentTermsVersion().
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_textEdit->setPlainText(text);
        m_version = digest(bytes);
    }

    setWindowTitle(tr("Terms of Service"));
    setFixedSize(800, 600);
    // The object has to survive close(), because the caller may still ask isDeclined() afterwards.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(32, 32, 32));
    setPalette(background);
    setAutoFillBackground(true);
}

QString TermsOfServiceWindow::currentTermsVersion()
{
    bool ok = false;
    const QByteArray bytes = readTerms(&ok);
    return ok ? digest(bytes) : QStringLiteral("unknown");
}

bool TermsOfServiceWindow::isAccepted()
{
    SettingsStore* settings = SettingsStore::instance();
    // Both must hold. With nothing stored, the defaults false and an empty version count as not
    // accepted.
    return settings->getBool(SettingsKeys::LEGAL_TOS_ACCEPTED, false) &&
           settings->getString(SettingsKeys::LEGAL_TOS_VERSION, QString()) == currentTermsVersion();
}

void TermsOfServiceWindow::storeAcceptance()
{
    SettingsStore* settings = SettingsStore::instance();
    settings->setValue(SettingsKeys::LEGAL_TOS_ACCEPTED, true);
    settings->setValue(SettingsKeys::LEGAL_TOS_VERSION, m_version);
    settings->sync();
    qInfo() << "Terms of service accepted";
}

bool TermsOfServiceWindow::ensureAccepted(bool force)
{
    if (!force && isAccepted()) {
        return true;
    }
    // closeEvent() reports a decline only while both flags are clear, so a decline from an earlier
    // call must not linger.
    m_declined = false;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();

    bool result = false;
    QEventLoop loop;
    // The loop is the context object: when it goes out of scope the connections go with it, and no
    // later signal can write to the local result.
    connect(this, &TermsOfServiceWindow::accepted, &loop, [&result] { result = true; });
    connect(this, &TermsOfServiceWindow::accepted, &loop, &QEventLoop::quit);
    connect(this, &TermsOfServiceWindow::declined, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
}

void TermsOfServiceWindow::accept()
{
    // Set before close(), or closeEvent() would take the closing for a decline. The acceptance is
    // stored before the signal, so a receiver that asks isAccepted() finds it there.
    m_accepted = true;
    storeAcceptance();
    emit accepted();
    close();
}

void TermsOfServiceWindow::decline()
{
    // Set first, so that closeEvent() does not emit declined() a second time.
    m_declined = true;
    emit declined();
    close();
}

void TermsOfServiceWindow::closeEvent(QCloseEvent* event)
{
    // A decline by button has already been told; closing from the title bar is a decline too.
    if (!m_accepted && !m_declined) {
        m_declined = true;
        emit declined();
    }
    event->accept();
}
