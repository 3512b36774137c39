/*
 * Ties a mute button to a volume slider, with the slider's value deciding for both: muting sets it
 * to 0 and unmuting sets it back. A slider change runs valueChanged, which remembers the last
 * non-zero value and matches the button, and is also queued to the audio device.
 */
#include "platform/desktop/play/VolumeController.h"

#include "emulation/AudioDevice.h"
#include "platform/desktop/play/TogglableChangingButton.h"
#include "platform/desktop/widgets/uiutil.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QHBoxLayout>
#include <QSlider>

VolumeController::VolumeController(int defaultVolume, QWidget* parent)
    : QWidget(parent), muteButton(new TogglableChangingButton(QStringLiteral("volume"), QSize(25, 20), false, this)),
      slider(new QSlider(Qt::Horizontal, this)), defaultVolume(defaultVolume), layout(new QHBoxLayout)
{
    setMaximumWidth(150);
    slider->setRange(0, MaximumVolume);
    uiutil::setAccessibleName(this, slider, QStringLiteral("volumeSlider"));
    layout->addWidget(muteButton);
    layout->addWidget(slider);
    layout->setContentsMargins(0, 0, 0, 0);
    setLayout(layout);

    SettingsStore* settings = SettingsStore::instance();
    if (!settings->contains(SettingsKeys::AUDIO_DEVICE_VOLUME))
        settings->setValue(SettingsKeys::AUDIO_DEVICE_VOLUME, defaultVolume);

    connect(slider, &QSlider::valueChanged, this, &VolumeController::valueChanged);
    // Connected before the stored volume is set below, so a stored volume above zero reaches the
    // device too.
    connect(slider, &QSlider::valueChanged, AudioDevice::instance(), &AudioDevice::setVolume, Qt::QueuedConnection);
    connect(muteButton, &QPushButton::clicked, this, &VolumeController::clickOnIcon);

    const int volume = settings->getInt(SettingsKeys::AUDIO_DEVICE_VOLUME, defaultVolume);
    // The slider starts at 0 and emits nothing if 0 is set again, hence the direct valueChanged
    // call that follows: it shows the muted icon.
    slider->setValue(volume);
    // The slider's own value: a stored volume out of range arrives clamped.
    valueChanged(slider->value());

    slider->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
}

void VolumeController::valueChanged(int value)
{
    // Zero is not remembered: dragging from 60 down to 0 passes smaller values, and the last one
    // above zero is what unmuting restores.
    if (value > 0)
        lastNonZeroVolume = value;
    if (value == 0) {
        muteButton->switchIcon(true);
        // setChecked emits toggled but not clicked, so this does not lead back into clickOnIcon.
        muteButton->setChecked(true);
    } else if (muteButton->isChecked()) {
        muteButton->switchIcon(false);
        muteButton->setChecked(false);
    }
}

void VolumeController::clickOnIcon(bool checked)
{
    if (checked) {
        slider->setValue(0);
        return;
    }
    // A control that started muted remembers no volume: unmuting under a silent slider would change nothing.
    slider->setValue(lastNonZeroVolume > 0 ? lastNonZeroVolume : defaultVolume);
}
