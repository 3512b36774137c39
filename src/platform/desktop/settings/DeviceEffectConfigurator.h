#pragma once

#include <QList>
#include <QString>
#include <QToolButton>
#include <QWidget>

class QHBoxLayout;

// One LED effect of the reader: its identifier (also its untranslated text), icon and whether it can be chosen.
struct DeviceEffectType
{
    QString name;
    QString label;
    QString icon;
    bool available = false;
};

extern const QList<DeviceEffectType> DeviceEffectTypes;

// A large icon button of one effect. An unavailable effect's button still takes clicks; nothing acts on them.
class DeviceEffectTypeButton : public QToolButton
{
    Q_OBJECT

public:
    explicit DeviceEffectTypeButton(const DeviceEffectType& type, QWidget* parent = nullptr);
    ~DeviceEffectTypeButton() override = default;

    const DeviceEffectType& effectType() const { return type; }

private:
    DeviceEffectType type;
};

// The row of effect buttons with the effect that Save sends.
class DeviceEffectConfigurator : public QWidget
{
    Q_OBJECT

public:
    explicit DeviceEffectConfigurator(QWidget* parent = nullptr);

    QString activeEffect() const { return active; }
    const QList<DeviceEffectTypeButton*>& getButtons() const { return buttons; }

signals:
    void enableDark();
    void enableStatic();

public slots:
    void effectClicked();
    void setActiveEffect(bool checked);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QHBoxLayout* layout = nullptr;
    QList<DeviceEffectTypeButton*> buttons;
    QString active;
};
