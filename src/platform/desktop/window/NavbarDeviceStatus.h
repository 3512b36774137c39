#pragma once

#include <QWidget>

class QLabel;

// The status text of the top bar and, in builds that show it, the build indicator.
class NavbarDeviceStatus : public QWidget
{
    Q_OBJECT

public:
    NavbarDeviceStatus(bool showBuildIndicator, QWidget* parent = nullptr);
    ~NavbarDeviceStatus() override;

    QLabel* getStatusLabel() const { return statusLabel; }
    QLabel* getBuildIndicator() const { return buildIndicator; }
    void retranslate();

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* statusLabel = nullptr;
    QLabel* buildIndicator = nullptr;
};
