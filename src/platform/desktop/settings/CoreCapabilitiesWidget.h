/*
 * Declares the shared base for capability grids: subclasses fill the items and columns, and the
 * base turns them into widgets.
 */
#pragma once

#include "services/VidPidPairs.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class QVBoxLayout;

// A titled grid of capabilities, each marked supported or not; the subclasses say which items there are.
class CoreCapabilitiesWidget : public QWidget
{
    Q_OBJECT

public:
    CoreCapabilitiesWidget(const VidPidPairs::Pid& productId, QWidget* parent = nullptr);

    void setCapability(quint8 flag, bool on);
    // With a flag of several bits, one matching bit is enough for true.
    bool hasCapability(quint8 flag) const { return (capabilities & flag) != 0; }
    QLabel* getTitleLabel() const { return titleLabel; }
    // The reference is to the live list, so copy it if it must survive a rebuild or the widget.
    const QList<QPair<QString, bool>>& getItems() const { return items; }

    static QString supportedIconPath() { return QStringLiteral(":/icons/active-dot.svg"); }
    static QString unsupportedIconPath() { return QStringLiteral(":/icons/error-dot.svg"); }

public slots:
    virtual void initialize() = 0;
    virtual void retranslate() = 0;

protected:
    void changeEvent(QEvent* event) override;
    void setupLayout();
    void buildGrid();
    void clearGrid();
    QWidget* createItem(const QString& text, bool supported);

    VidPidPairs::Pid productId;
    // One bit per capability, so there is room for eight flags.
    quint8 capabilities = 0;
    QVBoxLayout* mainLayout = nullptr;
    QLabel* titleLabel = nullptr;
    QGridLayout* gridLayout = nullptr;
    QWidget* gridContainer = nullptr;
    // Must be set by the subclass before buildGrid has items to place.
    int columns = 0;
    QList<QPair<QString, bool>> items;
};
