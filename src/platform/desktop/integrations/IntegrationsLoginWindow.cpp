/*
 * Builds a fixed-size, window-modal form for a user name and a password, with a link to a sign-up
 * page. The button and the Return key lead to one submit step, which ignores blank fields, hides
 * the window and then emits what was typed. The window does not log in itself and reports no
 * result; its owner acts on the signals. Every showing starts with empty fields, so the same
 * window can be used again.
 */
#include "platform/desktop/integrations/IntegrationsLoginWindow.h"

#include "platform/desktop/widgets/uiutil.h"
#include "services/WebServicePolicy.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSvgWidget>
#include <QUrl>
#include <QVBoxLayout>

IntegrationsLoginWindow::IntegrationsLoginWindow(const QString& svgPath, const QString& signUpUrl,
                                                 const QString& serviceName, QWidget* parent)
    : QMainWindow(parent), central(new QWidget(this)), mainLayout(new QVBoxLayout()), body(new QWidget(central)),
      bodyLayout(new QVBoxLayout()), svgWidget(new QSvgWidget(svgPath)), inputWidget(new QWidget(body)),
      inputLayout(new QVBoxLayout()), usernameInput(new QLineEdit(inputWidget)),
      passwordInput(new QLineEdit(inputWidget)), loginButton(new QPushButton(inputWidget)),
      registerLabel(new QLabel(inputWidget)), serviceName(serviceName), signUpUrl(signUpUrl)
{
    setWindowModality(Qt::WindowModal);
    // CustomizeWindowHint drops the default decorations, leaving just the title and the close
    // button that are named here.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_StyledBackground);
    setupUi();
    setupConnections();
    retranslate();
}

void IntegrationsLoginWindow::setupUi()
{
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, QColor(32, 32, 32));
    setPalette(windowPalette);
    setAutoFillBackground(true);
    setFixedSize(Width, Height);

    uiutil::setObjectAndAccessibleName(this, inputWidget, QStringLiteral("inputWidget"));
    uiutil::setObjectAndAccessibleName(this, usernameInput, QStringLiteral("usernameInput"));
    uiutil::setObjectAndAccessibleName(this, passwordInput, QStringLiteral("passwordInput"));
    uiutil::setObjectAndAccessibleName(this, loginButton, QStringLiteral("loginButton"));
    uiutil::setObjectAndAccessibleName(this, registerLabel, QStringLiteral("registerLabel"));
    passwordInput->setEchoMode(QLineEdit::Password);
    loginButton->setCursor(Qt::PointingHandCursor);
    registerLabel->setAlignment(Qt::AlignCenter);
    registerLabel->setTextFormat(Qt::RichText);
    inputLayout->setContentsMargins(20, 30, 20, 30);
    inputLayout->setSpacing(10);
    inputLayout->addWidget(usernameInput);
    inputLayout->addWidget(passwordInput);
    inputLayout->addWidget(loginButton);
    inputLayout->addWidget(registerLabel);
    inputWidget->setLayout(inputLayout);
    inputWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* pictureRow = new QWidget(body);
    pictureRow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* pictureLayout = new QHBoxLayout(pictureRow);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    svgWidget->setObjectName(QStringLiteral("svgWidget"));
    // It was created without a parent, since pictureRow exists only from here on.
    svgWidget->setParent(pictureRow);
    // Each side is capped on its own. The width limit is 320 - 40 = 280, what the body's margins
    // of 20 on either side leave; a picture of 400 by 100 becomes 280 by 100.
    svgWidget->setFixedSize(svgWidget->sizeHint().boundedTo(QSize(Width - 40, 120)));
    pictureLayout->addStretch();
    pictureLayout->addWidget(svgWidget);
    pictureLayout->addStretch();

    bodyLayout->setContentsMargins(20, 20, 20, 20);
    bodyLayout->setSpacing(0);
    bodyLayout->addWidget(pictureRow);
    bodyLayout->addSpacing(20);
    bodyLayout->addWidget(inputWidget);
    bodyLayout->addStretch();
    body->setLayout(bodyLayout);

    mainLayout->setContentsMargins(0, 20, 0, 0);
    mainLayout->setSpacing(0);
    mainLayout->addWidget(body);
    central->setLayout(mainLayout);
    central->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCentralWidget(central);
}

void IntegrationsLoginWindow::setupConnections()
{
    connect(loginButton, &QPushButton::clicked, this, &IntegrationsLoginWindow::submitLogin);
    // Return goes through the button's click, so keyboard and mouse share submitLogin and its
    // checks.
    connect(usernameInput, &QLineEdit::returnPressed, loginButton, &QPushButton::click);
    connect(passwordInput, &QLineEdit::returnPressed, loginButton, &QPushButton::click);
    connect(registerLabel, &QLabel::linkActivated, this, &IntegrationsLoginWindow::openSignUpPage);
}

// The link is the href that retranslate wrote into the label. The label does not open links
// itself, so the check below comes before any browser is started.
void IntegrationsLoginWindow::openSignUpPage(const QString& link)
{
    // The address is a setting: only https (http only to this machine) reaches the browser.
    const QUrl url(link);
    if (!WebServicePolicy::isPermitted(url)) {
        qWarning().noquote() << "Sign-up page refused:" << WebServicePolicy::loggedUrl(url);
        return;
    }
    QDesktopServices::openUrl(url);
}

// With either field blank nothing happens and the window stays open. Trimming serves the test
// only: "   " is refused, while " ann " is sent with its spaces.
void IntegrationsLoginWindow::submitLogin()
{
    if (usernameInput->text().trimmed().isEmpty())
        return;
    if (passwordInput->text().trimmed().isEmpty())
        return;
    // Copied before hide(), which runs hideEvent and thus onHide at once; a receiver that shows
    // the window again from there would have showEvent clear the fields.
    const QString username = usernameInput->text();
    const QString password = passwordInput->text();
    hide();
    emit onLoginClicked(username, password);
}

// Touches labels and placeholders but not the typed text, so a language change while the window is
// open loses no input.
void IntegrationsLoginWindow::retranslate()
{
    setWindowTitle(tr("Login to %1").arg(serviceName));
    usernameInput->setPlaceholderText(tr("Username"));
    passwordInput->setPlaceholderText(tr("Password"));
    loginButton->setText(tr("Login"));
    // Both values go into one arg call, which fills the markers in a single pass, so a "%2" inside
    // the service name stays as it is. Escaping keeps a quote in the address from ending the href
    // early.
    registerLabel->setText(tr("Don't have a %1 account?<br><a style='color: #158EFF' href=\"%2\">Sign up</a>")
                               .arg(serviceName.toHtmlEscaped(), signUpUrl.toHtmlEscaped()));
}

void IntegrationsLoginWindow::showEvent(QShowEvent* event)
{
    // The size was fixed in the constructor, so the position can be worked out before the window
    // is seen.
    uiutil::centerOnWidgetGlobal(this, parentWidget());
    usernameInput->clear();
    passwordInput->clear();
    usernameInput->setFocus();
    event->accept();
}

// Runs for the close button as well as for submitLogin, so onHide alone does not mean that the
// login was given up: after a submit, onLoginClicked follows it.
void IntegrationsLoginWindow::hideEvent(QHideEvent* event)
{
    emit onHide();
    event->accept();
}

void IntegrationsLoginWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}
