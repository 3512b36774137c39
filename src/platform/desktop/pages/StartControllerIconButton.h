#pragma once

#include <QColor>
#include <QPushButton>
#include <QUrl>

// An icon button of the start controls: it either brings a window forward or opens a URL.
class StartControllerIconButton : public QPushButton
{
    Q_OBJECT

public:
    StartControllerIconButton(const QString& iconPath, QWidget* target, QWidget* parent, const QString& toolTip);
    StartControllerIconButton(const QString& iconPath, const QUrl& url, QWidget* parent, const QString& toolTip);

    QUrl getUrl() const { return url; }

public slots:
    void setTheme(QColor color);
    void setUrl(QUrl url);
    void init();

private:
    QString iconPath;
    QString toolTipText;
    QUrl url;
};
