#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QWidget>

class QLabel;

// One achievement in the achievements window: badge, title with its tags, description, rarity, points and measured
// progress. The badge and the title open the achievement's page.
class RAAchievementRowWidget : public QWidget
{
    Q_OBJECT

public:
    RAAchievementRowWidget(QWidget* parent, const QByteArray& icon, const QString& title, const QString& description,
                           const QString& pointsText, const QString& rarityText, bool missable, bool progression,
                           bool winCondition, bool unlockedHardcore, const QUrl& pageUrl);

    void setIcon(const QByteArray& data, QSize size);
    void setUrl(const QUrl& url);
    void setHardcoreUnlocked(bool unlockedHardcore);
    void setProgress(const QString& text);

    QUrl getUrl() const { return url; }

    // The picture in data scaled into size, or a null pixmap when the bytes do not decode or pass the achievements
    // network handler's image bound (such bytes never reach the decoder).
    static QPixmap decodeBadge(const QByteArray& data, QSize size);
    // Opens url in the browser when it is https with a host (http only to this machine); anything else does nothing.
    static bool openPage(const QUrl& url);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setupUi(const QByteArray& icon, const QString& title, const QString& description, bool missable,
                 bool progression, bool winCondition, bool unlockedHardcore);
    void retranslate();

    QUrl url;
    QString pointsText;
    QString rarityText;
    QString placeholderPath = QStringLiteral(":/illustrations/cover-art.svg");

    QWidget* iconBox = nullptr;
    QLabel* iconLabel = nullptr;
    QWidget* titleWidget = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* missableLabel = nullptr;
    QLabel* progressionLabel = nullptr;
    QLabel* winLabel = nullptr;
    QWidget* textColumn = nullptr;
    QLabel* descriptionLabel = nullptr;
    QLabel* detailsLabel = nullptr;
    QWidget* pointsWidget = nullptr;
    QLabel* pointsLabel = nullptr;
    QLabel* progressLabel = nullptr;
};
