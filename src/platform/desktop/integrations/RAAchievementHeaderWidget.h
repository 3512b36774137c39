#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QWidget>

class QLabel;
class QProgressBar;

// The achievements window's header: the game's picture, title, a summary and the progress bar. It floats over the
// top of the list with a drop shadow below; the picture and the title open the game's page.
class RAAchievementHeaderWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RAAchievementHeaderWidget(QWidget* parent = nullptr);

    void setIcon(const QByteArray& data, QSize size);
    void setTitle(const QString& title);
    void setDescription(const QString& description);
    void setProgress(int earned, int total);
    void setUrl(const QUrl& url);

    QUrl getUrl() const { return url; }

signals:
    void onResized();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* iconLabel = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* descriptionLabel = nullptr;
    QProgressBar* progressBar = nullptr;
    QWidget* container = nullptr;
    QUrl url;
    QString placeholderPath = QStringLiteral(":/illustrations/cover-art.svg");
};
