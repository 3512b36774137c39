/*
 * Declares a dropdown whose rows are built once in the constructor and live as long as the panel.
 * Callers reach a row by its object name and the footer by its getter, and may change the footer's
 * colour at any time. Only painting and language changes are overridden; fading, placing the arrow
 * and closing come from the base.
 */
#pragma once

#include "platform/desktop/window/NavbarDropdownBase.h"

#include <QColor>
#include <QList>
#include <QPointer>

class NavbarLogoDropdownButton;
class NavbarLogoDropdownSocial;
class QPushButton;

// The menu under the logo button: settings, the maker's pages, the vault folder, about and exit, with a footer of
// social links painted in the theme colour.
class NavbarLogoDropdown : public NavbarDropdownBase
{
    Q_OBJECT

public:
    NavbarLogoDropdown(QWidget* window, QWidget* aboutWindow, QWidget* settingsWindow, QPushButton* logoButton);

    // Null when no row has that name, so callers have to check.
    NavbarLogoDropdownButton* entry(const QString& objectName) const;
    NavbarLogoDropdownSocial* social() const { return socialWidget; }
    QColor themeColor() const { return theme; }

public slots:
    void setThemeColor(QColor color);

protected:
    void paintContent(QPainter* painter, const QRectF& body) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QPointer<QWidget> window;
    QPointer<QPushButton> logoButton;
    const QString externalIcon = QStringLiteral(":/icons/export.svg");
    // Used for the footer until setThemeColor() is called.
    QColor theme{40, 40, 40, 255};
    NavbarLogoDropdownButton* settingsButton = nullptr;
    NavbarLogoDropdownButton* newsButton = nullptr;
    NavbarLogoDropdownButton* supportButton = nullptr;
    NavbarLogoDropdownButton* feedbackButton = nullptr;
    NavbarLogoDropdownButton* reportBugButton = nullptr;
    NavbarLogoDropdownButton* vaultButton = nullptr;
    NavbarLogoDropdownButton* infoButton = nullptr;
    NavbarLogoDropdownButton* exitButton = nullptr;
    NavbarLogoDropdownSocial* socialWidget = nullptr;
    // The full panel width in pixels; side margins of 15 leave 220 for the rows.
    const int fixedWidth = 250;
};
