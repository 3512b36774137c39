#pragma once

#include "platform/desktop/window/NavbarDropdownBase.h"

#include <QMap>
#include <QPair>
#include <QString>

class AutoWrappingLabel;
class DeviceSwitcherDropdownStoreItem;
class QVBoxLayout;

// The switcher's panel: the free readers, each a row to choose, then a rule and the shop row. With no free reader it
// invites to the shop instead.
class DeviceSwitcherDropdown : public NavbarDropdownBase
{
    Q_OBJECT

public:
    using Readers = QMap<QString, QPair<QString, QString>>;

    explicit DeviceSwitcherDropdown(QWidget* parent = nullptr);

    void setDevices(const Readers& readers);
    const Readers& getReaders() const { return readersShown; }
    AutoWrappingLabel* getEmptyListLabel() const { return emptyListLabel; }

signals:
    void deviceSelected(QString port);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void ensureEmptyListLabel();

    QVBoxLayout* mainLayout = nullptr;
    QWidget* listContainer = nullptr;
    QVBoxLayout* listLayout = nullptr;
    QWidget* separator = nullptr;
    DeviceSwitcherDropdownStoreItem* storeItem = nullptr;
    AutoWrappingLabel* emptyListLabel = nullptr;
    Readers readersShown;
    bool built = false;
    const int minimumWidth = 250;
    const int minimumHeight = 100;
};
