#pragma once

#include <QString>
#include <QStringList>

namespace SettingsKeys {

extern const QString ON;
extern const QString OFF;

// Defaults shared by a settings screen and the code that acts on the option. Where an option is read in several
// places, every reader passes the same constant.
extern const QString DEFAULT_LANGUAGE;
extern const QString DEFAULT_PHOTO_SCALING;
extern const QString DEFAULT_SHADER;
extern const QString DEFAULT_SHADER_PATH;
extern const QString DEFAULT_HARDCORE_MODE;
extern const QString DEFAULT_ENCORE_MODE;
extern const QString DEFAULT_SHOW_LEADERBOARDS_NOTIFICATIONS;
extern const QString DEFAULT_SHOW_LEADERBOARDS_TRACKER;
extern const QString DEFAULT_SHOW_PROGRESS_INDICATOR;
extern const QString DEFAULT_SHOW_CHALLENGE_INDICATORS;
extern const QString DEFAULT_APP_TOUR_REPLAY;
extern const QString DEFAULT_TOS_VERSION;
extern const QString DEFAULT_ACTIVE_EMULATION_CORE;
extern const QString DEFAULT_INPUT_DEVICE_PROFILE_NAME;
extern const QString DEFAULT_TESSIK_AUTOSAVE;
extern const QString DEFAULT_TESSIK_PIXEL_PERFECT;
extern const QString DEFAULT_TESSIK_VERBOSE_DEBUG_LOGS;
extern const QString DEFAULT_TESSIK_FPS_COUNTER;
extern const QString DEFAULT_TESSIK_PIP_ENABLED;
extern const QString DEFAULT_TESSIK_SAVESTATE_ENABLED;
extern const QString DEFAULT_TESSIK_REWIND_ENABLED;
extern const QString DEFAULT_TESSIK_FAST_FORWARD_ENABLED;
extern const QString DEFAULT_TESSIK_SOFT_RESET_ENABLED;
extern const QString DEFAULT_TESSIK_CONTROLS_ALWAYS_VISIBLE;
extern const QString DEFAULT_TESSIK_SAVE_READ_INTEGRITY_CHECK;
extern const QString DEFAULT_TESSIK_RTC_IN_SAVE_FILE;
extern const QString DEFAULT_TESSIK_HOMEBREW_UPLOAD_INTEGRITY_CHECK;
extern const QString DEFAULT_TESSIK_SAVE_WRITE_INTEGRITY_CHECK;
extern const QString DEFAULT_TESSIK_RUMBLE;
extern const QString DEFAULT_TESSIK_RTC_BATTERY_EMULATION;
extern const QString DEFAULT_TESSIK_HIGH_FIDELITY;
extern const QString DEFAULT_EMULATOR_SAVE_VERIFICATIONS;
extern const QString DEFAULT_CRASH_REPORT_UPLOAD_URL;

extern const QString VISTREL_OPTION_PREFIX;
extern const QString TESSIK_AUTOSAVE;
extern const QString TESSIK_PIXEL_PERFECT;
extern const QString TESSIK_SHADER;
extern const QString TESSIK_LANGUAGE;
extern const QString TESSIK_VERBOSE_DEBUG_LOGS;
extern const QString TESSIK_FPS_COUNTER;
extern const QString TESSIK_PHOTO_SCALING;
extern const QString TESSIK_PIP_ENABLED;
extern const QString TESSIK_SAVESTATE_ENABLED;
extern const QString TESSIK_REWIND_ENABLED;
extern const QString TESSIK_FAST_FORWARD_ENABLED;
extern const QString TESSIK_SOFT_RESET_ENABLED;
extern const QString TESSIK_CONTROLS_ALWAYS_VISIBLE;
extern const QString TESSIK_SAVE_READ_INTEGRITY_CHECK;
extern const QString TESSIK_RTC_IN_SAVE_FILE;
extern const QString TESSIK_HOMEBREW_UPLOAD_INTEGRITY_CHECK;
extern const QString TESSIK_SAVE_WRITE_INTEGRITY_CHECK;
extern const QString REWIND_ENABLED;
// Addresses and passphrases are settings so that tests and installations can change them; their defaults live with
// the code that uses them.
extern const QString CRASH_REPORT_UPLOAD_URL;
extern const QString GAME_DATABASE_PASSPHRASE;
extern const QString ARCHIVE_PASSPHRASE;
extern const QString ANNOUNCEMENTS_URL;
extern const QString COVER_ART_URL;
extern const QString CONNECTIVITY_TARGETS;
extern const QString UPDATE_MANIFEST_URL;
// Achievements service: the web API host, the host of badges and game icons, the media host of user pictures and
// the web site of the game, achievement and sign-up pages.
extern const QString ACHIEVEMENTS_API_URL;
extern const QString ACHIEVEMENTS_IMAGE_URL;
extern const QString ACHIEVEMENTS_MEDIA_URL;
extern const QString ACHIEVEMENTS_SITE_URL;
// Discord: the authorization page, the token endpoint, the web API and the image host; the application id overrides
// the one the build was configured with.
extern const QString DISCORD_AUTHORIZE_URL;
extern const QString DISCORD_TOKEN_URL;
extern const QString DISCORD_API_URL;
extern const QString DISCORD_CDN_URL;
extern const QString DISCORD_APPLICATION_ID;
// A PEM file of certificates trusted beside the system's for every web service; empty by default.
extern const QString EXTRA_CA_CERTIFICATES_FILE;
// Key material of the firmware image cipher; both keys hold "secret" so that no report copies them.
extern const QString FIRMWARE_MASTER_SECRET;
extern const QString FIRMWARE_LABEL_SECRET;

extern const QString RETRO_CORE_OPTION_PREFIX;
extern const QString TESSIK_PLAYBACK_SPEED;
extern const QString TESSIK_RUMBLE;
extern const QString TESSIK_RTC_BATTERY_EMULATION;
extern const QString TESSIK_HIGH_FIDELITY;
extern const QString TESSIK_REWIND_BUFFER_SIZE;
extern const QString TESSIK_REWIND_FRAME_INTERVAL;
extern const QString TESSIK_REWIND_SPEED;
extern const QString EMULATOR_SAVE_VERIFICATIONS;

extern const QString INTEGRATIONS_PREFIX;
extern const QString HARDCORE_MODE;
extern const QString ENCORE_MODE;
extern const QString SHOW_LEADERBOARDS_NOTIFICATIONS;
extern const QString SHOW_PROGRESS_INDICATOR;
extern const QString SHOW_CHALLENGE_INDICATORS;
extern const QString SHOW_LEADERBOARDS_TRACKER;

extern const QString AUDIO_DEVICE_VOLUME;
extern const QString MANAGE_PAGE_OPERATION_LAST_USED_PATH;
extern const QString GAMEPAD_MAPPINGS;
// These three are prefixes: the reader's USB product id in decimal follows.
extern const QString ACTIVE_EMULATION_CORE;
extern const QString ACTIVE_EMULATION_CORE_CUSTOM;
extern const QString ACTIVE_EMULATION_CORE_SUPPORTED_PLATFORMS;
// The path of the core whose retro_init is running, kept on disk: found at a start, that core never returned.
extern const QString EMULATION_CORE_INIT_RUNNING;
// The path of a core that never returned from retro_init; the built-in core is used instead while it is chosen.
extern const QString EMULATION_CORE_INIT_FAILED;

extern const QString WINDOW_PREFIX;
extern const QString WINDOW_WIDTH;
extern const QString WINDOW_HEIGHT;

extern const QString APP_TOUR_OPTION_PREFIX;
extern const QString APP_TOUR_COMPLETED;
extern const QString APP_TOUR_REPLAY;

extern const QString LEGAL_PREFIX;
extern const QString LEGAL_TOS_ACCEPTED;
extern const QString LEGAL_TOS_VERSION;

extern const QString NOTIFICATION_PREFIX;
extern const QString DEVICE_UPDATE_PREFIX;
extern const QString CONTROLS_SETTINGS_PREFIX;
extern const QString ACTIVE_INPUT_DEVICE_PREFIX;
extern const QString PREFERRED_INPUT_DEVICE_PREFIX;
extern const QString ACTION_HOTKEYS_PREFIX;

extern const QString RA_CREDENTIALS;
extern const QString RA_CREDENTIALS_USERNAME;
extern const QString RA_CREDENTIALS_TOKEN;
extern const QString DISCORD_REFRESH_TOKEN;
extern const QString DISCORD_TOKEN_EXPIRES;

extern const QString INPUT_DEVICE_PROFILES;
extern const QString PROFILE_NAME;
extern const QString PROFILE_DEADZONE;
extern const QString PROFILE_SENSITIVITY;
extern const QString PROFILE_ANALOG_MODE;
extern const QString PROFILE_DEADZONE_MODE;
extern const QString PROFILE_BUTTON_MAP;
extern const QString PROFILE_AXIS_MAP;

extern const QString CHEAT_PREFIX;
extern const QString CHEAT_CODE;
extern const QString CHEAT_DESCRIPTION;
extern const QString CHEAT_ENABLED;
extern const QString CHEAT_KEY_FORMAT;

// Indexed by ActionHotkeySettings::Action (0 Play to 5 Fullscreen).
extern const QStringList ACTION_HOTKEY_IDS;
extern const QString HOTKEY_DEVICE_SEPARATOR;
extern const QString HOTKEY_KEYBOARD_SUFFIX;
extern const QString HOTKEY_CONTROLLER_SUFFIX;
extern const QString HOTKEY_CONTROLLER_TYPE_SUFFIX;
extern const QString HOTKEY_TAKEN_FROM_SUFFIX;

extern const QString SHARED_MEMORY_NAME;
extern const QString SHARED_MEMORY_USER_NAME;

// Text from outside the program (serial numbers, game and controller names, notification ids) goes into keys only
// through this: "%", "/" and "\" are percent-encoded, so the text can neither open a settings group nor collide
// with another text. Ordinary names pass unchanged.
QString escapeKeyPart(const QString& text);

QString cheatKey(const QString& part, const QString& game, const QString& index);
QString cheatCodeKey(const QString& game, const QString& index);
QString cheatEnabledKey(const QString& game, const QString& index);
QString cheatDescriptionKey(const QString& game, const QString& index);

QString actionHotkeyPrefix(int action);
QString actionHotkeyKey(int action, const QString& deviceIdentifier);
QString actionHotkeyKeyboardKey(int action, const QString& deviceIdentifier);
QString actionHotkeyControllerKey(int action, const QString& deviceIdentifier);
QString actionHotkeyControllerTypeKey(int action, const QString& deviceIdentifier);
QString actionHotkeyTakenFromKey(int action, const QString& deviceIdentifier);

QString notificationDismissedKey(const QString& notificationKey);
QString notificationReadKey(const QString& notificationKey);

// The fields are separated by ":", so ":" inside a field is encoded as well: one reader's prefix never matches the
// keys of another reader whose serial number merely begins the same way.
QString deviceUpdatePrefix(const QString& deviceType, const QString& serial);
QString deviceUpdateKey(const QString& deviceType, const QString& serial, const QString& hardwareKey,
                        const QString& versions);

QString controllerMappingKey(int productId, int port, const QString& name, const QString& button);
QString activeInputDeviceKey(int productId, int port);
QString preferredInputDeviceKey(int productId, int port);
// The core selector and the host keep the legacy GB reader's core choice under the GB reader's number.
int coreChoiceProductId(int productId);
QString activeEmulationCoreKey(int productId);
QString activeEmulationCoreSupportedPlatformsKey(int productId);

} // namespace SettingsKeys
