#pragma once

#include "platform/desktop/play/dropdownutil.h"

#include <QList>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class EmulatorControlsDropdownLabel;
class QEvent;
class QShowEvent;

// The controls bar's pop-up list of names: it marks the active name and reports a click with the chosen name.
class EmulatorControlsDropdownWidget : public QWidget
{
    Q_OBJECT

public:
    EmulatorControlsDropdownWidget(float opacity, QPoint anchor, QWidget* container, QWidget* parent = nullptr);

    void setCurrentText(const QString& text);
    void addItem(const QString& text, const QVariant& data = QVariant());
    void selectByText(const QString& text);
    bool containsItem(const QString& text) const;
    void removeItem(const QString& text);
    void syncItems(const QStringList& names);
    void addSeparator();
    void addInstallEntry();
    void removeInstallEntry();
    void finalizeLayout();
    void adjustWidth();
    void setAnchor(QPoint point);

signals:
    void currentTextChanged(QString text);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setActiveLabel(EmulatorControlsDropdownLabel* label);
    QString nameOf(EmulatorControlsDropdownLabel* label) const;
    void retranslate();

    QPoint anchor;
    QWidget* container = nullptr;
    dropdownutil::Frame frame;
    EmulatorControlsDropdownLabel* activeLabel = nullptr;
    EmulatorControlsDropdownLabel* installLabel = nullptr;
    QString currentText;
    // In the order the entries were added, which is their order in the list.
    QList<QPair<EmulatorControlsDropdownLabel*, QString>> labels;
};
