#pragma once

#include <QWidget>

class QGraphicsDropShadowEffect;
class QPushButton;

// The logo button and the PLAY and DATA tabs. The active tab carries the glow and the "active" property.
class NavbarMenu : public QWidget
{
    Q_OBJECT

public:
    explicit NavbarMenu(QWidget* parent = nullptr);

    QPushButton* getPlayTab() const { return playTab; }
    QPushButton* getDataTab() const { return dataTab; }
    QPushButton* getLogoButton() const { return logoButton; }
    QPushButton* getActiveTab() const { return activeTab; }
    QWidget* getTabContainer() const { return tabContainer; }
    void setTabActive(QPushButton* tab, bool active);

public slots:
    void setActive(QPushButton* button);
    void enable();
    void disable();
    void enableItem(QPushButton* button);

private:
    QPushButton* playTab = nullptr;
    QPushButton* dataTab = nullptr;
    QPushButton* logoButton = nullptr;
    QPushButton* activeTab = nullptr;
    QWidget* tabContainer = nullptr;
    QGraphicsDropShadowEffect* glow = nullptr;
};
