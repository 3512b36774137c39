#include "platform/desktop/window/TermsOfServiceWindow.h"

#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString termsResource = QStringLiteral(":/texts/terms.txt");

} // namespace

TermsOfServiceWindow::TermsOfServiceWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("termsOfServiceWindow"));
    setWindowTitle(tr("Vistrel - Terms of Use"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* title = new QLabel(tr("Please read and accept the terms of use"), central);
    title->setObjectName(QStringLiteral("termsOfServiceTitle"));
    auto* text = new QPlainTextEdit(termsText(), central);
    text->setObjectName(QStringLiteral("termsOfServiceText"));
    text->setReadOnly(true);
    auto* declineButton = new QPushButton(tr("Decline"), central);
    declineButton->setObjectName(QStringLiteral("termsOfServiceDeclineButton"));
    auto* agreeButton = new QPushButton(tr("Agree"), central);
    agreeButton->setObjectName(QStringLiteral("termsOfServiceAgreeButton"));
    agreeButton->setDefault(true);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(declineButton);
    buttons->addWidget(agreeButton);
    layout->addWidget(title);
    layout->addWidget(text, 1);
    layout->addLayout(buttons);
    setCentralWidget(central);
    resize(640, 520);

    connect(declineButton, &QPushButton::clicked, this, [this] { finish(false); });
    connect(agreeButton, &QPushButton::clicked, this, [this] { finish(true); });
}

QString TermsOfServiceWindow::termsText()
{
    QFile file(termsResource);
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical() << "Cannot read the terms text" << termsResource;
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

QString TermsOfServiceWindow::termsVersion()
{
    return QString::fromLatin1(QCryptographicHash::hash(termsText().toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool TermsOfServiceWindow::ensureAccepted(bool force)
{
    SettingsStore* settings = SettingsStore::instance();
    const QString version = termsVersion();
    if (!force && settings->getBool(SettingsKeys::LEGAL_TOS_ACCEPTED, false) &&
        settings->getString(SettingsKeys::LEGAL_TOS_VERSION, SettingsKeys::DEFAULT_TOS_VERSION) == version) {
        return true;
    }

    m_accepted = false;
    m_declined = false;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();

    QEventLoop loop;
    m_loop = &loop;
    loop.exec();
    m_loop = nullptr;
    hide();

    if (m_accepted) {
        settings->setValue(SettingsKeys::LEGAL_TOS_ACCEPTED, true);
        settings->setValue(SettingsKeys::LEGAL_TOS_VERSION, version);
        settings->sync();
        qInfo() << "Terms of service accepted";
        return true;
    }
    return false;
}

void TermsOfServiceWindow::closeEvent(QCloseEvent* event)
{
    if (m_loop) {
        finish(false);
    }
    event->accept();
}

void TermsOfServiceWindow::finish(bool accepted)
{
    if (!m_loop) {
        return;
    }
    m_accepted = accepted;
    m_declined = !accepted;
    m_loop->quit();
}
