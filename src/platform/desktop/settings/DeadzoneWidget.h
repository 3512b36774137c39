#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QSlider;

// The dead-zone editor of a game controller: a slider in percent and the dead-zone mode. It only reports changes; the
// controls editor applies them to the controller.
class DeadzoneWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DeadzoneWidget(QWidget* parent = nullptr);

    // Shows the values of a connected controller without reporting them as changes.
    void setInputDevice(const QString& deviceIdentifier);

signals:
    void deadzoneValueChanged(int value);
    void deadzoneModeChanged(int index);

public slots:
    void onDeadzoneValueChanged(int value);
    void onDeadzoneModeChanged(int index);

private:
    QSlider* m_slider = nullptr;
    QLabel* m_valueLabel = nullptr;
    QComboBox* m_modeComboBox = nullptr;
};
