#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>
#include <QWidget>

class ClickableLabel;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The linked user inside an integration panel: round picture, name, an optional second line and a logout icon.
class IntegrationsUserStatus : public QWidget
{
    Q_OBJECT

public:
    static constexpr int AvatarSide = 60;

    explicit IntegrationsUserStatus(QWidget* parent = nullptr);

    // The name and the second line come from a web service: both are shown as plain text. The picture is decoded
    // only from bytes within the achievements service's image bound.
    void setUserInfo(const QByteArray& iconData, const QString& displayName, const QString& description);
    void setDescription(const QString& description);
    static QPixmap makeCircularPixmap(const QPixmap& pixmap);

    QLabel* getUserIcon() const { return userIcon; }
    QLabel* getUsernameLabel() const { return username; }
    QLabel* getDescriptionLabel() const { return userDescription; }
    ClickableLabel* getLogoutIcon() const { return logoutIcon; }

signals:
    void onLogoutClicked();

private:
    void setupLayout();

    QHBoxLayout* mainLayout = nullptr;
    QVBoxLayout* infoLayout = nullptr;
    QLabel* userIcon = nullptr;
    QWidget* userInfoWidget = nullptr;
    QLabel* username = nullptr;
    QLabel* userDescription = nullptr;
    ClickableLabel* logoutIcon = nullptr;
};
