/*
 * Builds the row with the start, settings and vault buttons and points the vault button at the
 * folder of the selected game. Settings clicks are passed on as a signal, while the vault button
 * opens its folder by itself. A title becomes a folder name first, and the vault button is enabled
 * only if that folder exists directly inside the vault.
 */
#include "platform/desktop/pages/StartControllerWidget.h"

#include "device/Archive.h"
#include "platform/desktop/pages/StartControllerIconButton.h"
#include "platform/desktop/widgets/uiutil.h"
#include "services/Paths.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>

StartControllerWidget::StartControllerWidget(QWidget* parent) : QWidget(parent)
{
    mainLayout = new QVBoxLayout(this);
    // Created without a parent; buildButtonContainer hands it to the container, which then owns it
    // and takes over the three buttons. They must therefore exist before that call.
    buttonLayout = new QHBoxLayout();
    buttonContainer = new QWidget(this);

    startButton = new StartControllerButton(this, QString());
    // It gets no target window, so the signal connected below is all a click does here.
    settingsButton = new StartControllerIconButton(settingsIconPath, nullptr, this, QString());
    connect(settingsButton, &QPushButton::clicked, this, &StartControllerWidget::onSettingsRequested);
    vaultButton = new StartControllerIconButton(vaultIconPath, QUrl::fromLocalFile(vaultPath()), this, QString());

    buildButtonContainer();
    mainLayout->addWidget(buttonContainer);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    retranslate();
}

QString StartControllerWidget::vaultPath()
{
    return QDir(Paths::getAppDataPath()).absoluteFilePath(QStringLiteral("vault"));
}

QString StartControllerWidget::vaultFolderFor(const QString& title)
{
    const QString name = Archive::sanitizeName(title);
    // An empty name has to stop here, since joining it to the vault path would not name a game's
    // own folder.
    if (name.isEmpty())
        return QString();
    return QDir(vaultPath()).absoluteFilePath(name);
}

void StartControllerWidget::buildButtonContainer()
{
    uiutil::setObjectAndAccessibleName(this, startButton, QStringLiteral("startButton"));
    uiutil::setObjectAndAccessibleName(this, settingsButton, QStringLiteral("settingsButton"));
    uiutil::setObjectAndAccessibleName(this, vaultButton, QStringLiteral("vaultButton"));
    buttonLayout->addWidget(startButton);
    buttonLayout->addWidget(settingsButton);
    buttonLayout->addWidget(vaultButton);
    buttonLayout->setSpacing(10);
    buttonLayout->setContentsMargins(0, 0, 20, 20);
    buttonContainer->setLayout(buttonLayout);
}

// The start button is left out because it handles the language change itself.
void StartControllerWidget::retranslate()
{
    settingsButton->setToolTip(tr("Settings"));
    vaultButton->setToolTip(
        tr("Access the Vault for this game. The vault contains auto-saves created while playing the game."));
}

void StartControllerWidget::setTheme(QColor color)
{
    settingsButton->setTheme(color);
    vaultButton->setTheme(color);
    startButton->setTheme(color);
}

// Starts from the vault folder itself and switches to the game's folder only when all checks pass.
// A title with no folder yet leaves the button disabled and its address on the vault.
void StartControllerWidget::setVaultTarget(QString title)
{
    QString target = vaultPath();
    bool found = false;
    const QString folder = vaultFolderFor(title);
    if (!folder.isEmpty()) {
        // The name has no separator left; a link inside the vault could still point elsewhere, so the folder must
        // resolve to a direct child of the vault.
        const QFileInfo info(folder);
        const QString resolvedParent = QFileInfo(info.canonicalFilePath()).absolutePath();
        // Both sides are resolved, so a vault that is itself reached through a link still matches,
        // while a link inside it that leads elsewhere has another parent and is refused. A missing
        // folder fails the isDir check.
        if (info.isDir() && resolvedParent == QFileInfo(target).canonicalFilePath()) {
            target = folder;
            found = true;
        }
    }
    vaultButton->setEnabled(found);
    vaultButton->setUrl(QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath()));
}

void StartControllerWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QWidget::changeEvent(event);
}
