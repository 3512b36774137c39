#pragma once

#include <QWidget>

class QHBoxLayout;
class QSlider;
class TogglableChangingButton;

// The mute button and the volume slider of the controls bar; the volume goes to the audio output, which keeps it in
// the settings.
class VolumeController : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MaximumVolume = 100;

    explicit VolumeController(int defaultVolume, QWidget* parent = nullptr);

    TogglableChangingButton* getMuteButton() const { return muteButton; }
    QSlider* getSlider() const { return slider; }

public slots:
    void valueChanged(int value);
    void clickOnIcon(bool checked);

private:
    TogglableChangingButton* muteButton = nullptr;
    QSlider* slider = nullptr;
    int defaultVolume = 0;
    int lastNonZeroVolume = 0;
    QHBoxLayout* layout = nullptr;
};
