#pragma once

#include <QPixmap>
#include <QWidget>

class QIcon;
class QLabel;

// What the PLAY tab shows while there is no cartridge to show: a prompt under the cartridges the active reader takes.
class CartSearchPage : public QWidget
{
    Q_OBJECT

public:
    explicit CartSearchPage(QWidget* parent = nullptr);
    ~CartSearchPage() override;

    void setDeviceIllustration(const QString& deviceType);
    void retranslate();
    void setupObjectNames();

    QPixmap getIllustration() const { return picture; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void renderIllustration(const QString& path);

    QIcon* illustration = nullptr;
    QPixmap picture;
    QLabel* imageContainer = nullptr;
    QLabel* description = nullptr;
    QLabel* prompt = nullptr;
};
