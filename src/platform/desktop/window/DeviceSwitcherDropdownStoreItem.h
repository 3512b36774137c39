#pragma once

#include <QUrl>
#include <QWidget>

class LabelIcon;
class QHBoxLayout;

// The last row of the switcher's panel: opens the maker's online shop.
class DeviceSwitcherDropdownStoreItem : public QWidget
{
    Q_OBJECT

public:
    explicit DeviceSwitcherDropdownStoreItem(QWidget* parent = nullptr);

    LabelIcon* getLabel() const { return label; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QHBoxLayout* layout = nullptr;
    LabelIcon* label = nullptr;
    QUrl shopUrl;
};
