/*
 * Builds one menu row and carries out its action. Each constructor stores one kind of target (a
 * widget, an address or the wish to quit) and shares setupLayout(). A press on the row and a click
 * on the inner button both end in the clicked() signal, which first runs onButtonClicked() and
 * then closes the menu.
 */
#include "platform/desktop/window/NavbarLogoDropdownButton.h"

#include "platform/desktop/widgets/uiutil.h"
#include "platform/desktop/window/NavbarLogoDropdown.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QSvgWidget>

// The target is held by a QPointer, so if that widget is destroyed the row does nothing instead of
// using a dangling pointer.
NavbarLogoDropdownButton::NavbarLogoDropdownButton(QWidget* target, const QString& iconPath,
                                                   const QString& trailingIconPath, QWidget* parent)
    : QWidget(parent), target(target)
{
    setupLayout(iconPath, trailingIconPath);
}

NavbarLogoDropdownButton::NavbarLogoDropdownButton(const QUrl& url, const QString& iconPath,
                                                   const QString& trailingIconPath, QWidget* parent)
    : QWidget(parent), url(url)
{
    setupLayout(iconPath, trailingIconPath);
}

NavbarLogoDropdownButton::NavbarLogoDropdownButton(bool quit, const QString& iconPath, const QString& trailingIconPath,
                                                   QWidget* parent)
    : QWidget(parent), quit(quit)
{
    setupLayout(iconPath, trailingIconPath);
}

void NavbarLogoDropdownButton::setupLayout(const QString& iconPath, const QString& trailingIconPath)
{
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);

    innerButton = new QPushButton(this);
    innerButton->setIcon(QIcon(iconPath));
    innerButton->setIconSize(QSize(25, 25));
    innerButton->setFlat(true);
    innerButton->setCursor(Qt::PointingHandCursor);
    layout->addWidget(innerButton, 0);
    // Takes up the free width, which pushes the trailing icon to the right edge.
    layout->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Fixed));
    if (!trailingIconPath.isEmpty()) {
        auto* trailing = new QSvgWidget(trailingIconPath, this);
        trailing->setFixedSize(17, 17);
        layout->addWidget(trailing);
    }

    connect(innerButton, &QPushButton::clicked, this, &NavbarLogoDropdownButton::clicked);
    // Slots run in the order they were connected: the action comes first, then the menu is closed
    // by the next connection.
    connect(this, &NavbarLogoDropdownButton::clicked, this, &NavbarLogoDropdownButton::onButtonClicked);
    connect(this, &NavbarLogoDropdownButton::clicked, this, [this] {
        // Works only while the menu is the direct parent; under another parent the row acts but
        // closes nothing.
        if (auto* menu = qobject_cast<NavbarLogoDropdown*>(parentWidget()))
            menu->hideDropdown();
    });
}

void NavbarLogoDropdownButton::setText(const QString& text)
{
    innerButton->setText(text);
}

void NavbarLogoDropdownButton::onButtonClicked()
{
    // The first match wins: quit, then a widget, then a local file, then a web address. A row with
    // none of them does nothing.
    if (quit) {
        QCoreApplication::quit();
    } else if (target) {
        target->show();
        // show() alone does not bring forward a window that is already open behind others.
        target->raise();
    } else if (url.isLocalFile()) {
        // A folder of this machine (the vault), not a web page.
        QDesktopServices::openUrl(url);
    } else if (!url.isEmpty()) {
        uiutil::openWebPage(url);
    }
}

void NavbarLogoDropdownButton::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // Left presses on the inner button are handled by that button and do not arrive here, so one
    // click there gives one signal.
    emit clicked();
}
