#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

class QPushButton;

// One entry of the logo menu: shows a window, opens an address, or ends the application. A press on the row acts
// at once with any button; the inner button acts on its click.
class NavbarLogoDropdownButton : public QWidget
{
    Q_OBJECT

public:
    NavbarLogoDropdownButton(QWidget* target, const QString& iconPath, const QString& trailingIconPath,
                             QWidget* parent);
    NavbarLogoDropdownButton(const QUrl& url, const QString& iconPath, const QString& trailingIconPath,
                             QWidget* parent);
    NavbarLogoDropdownButton(bool quit, const QString& iconPath, const QString& trailingIconPath, QWidget* parent);

    void setText(const QString& text);
    QPushButton* button() const { return innerButton; }

signals:
    void clicked();

public slots:
    void onButtonClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setupLayout(const QString& iconPath, const QString& trailingIconPath);

    QPointer<QWidget> target;
    QPushButton* innerButton = nullptr;
    QUrl url;
    bool quit = false;
};
