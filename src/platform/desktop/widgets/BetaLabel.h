#pragma once

#include <QWidget>

class QLabel;

// The "beta" tag of settings options and the cheat screen.
class BetaLabel : public QWidget
{
    Q_OBJECT

public:
    explicit BetaLabel(QWidget* parent = nullptr);

    void retranslate();

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* m_label = nullptr;
};
