#pragma once

#include <QList>
#include <QUrl>
#include <QWidget>

class QPushButton;

// The logo menu's footer: links to the maker's pages on social sites and to its newsletter.
class NavbarLogoDropdownSocial : public QWidget
{
    Q_OBJECT

public:
    explicit NavbarLogoDropdownSocial(QWidget* parent = nullptr);

    const QList<QPushButton*>& buttons() const { return socialButtons; }

public slots:
    void onSocialButtonClicked();

private:
    void createSocialButton(const QString& iconPath, const QUrl& url);

    QList<QPushButton*> socialButtons;
    QList<QUrl> socialUrls;
};
