/*
 * Holds the texts under which settings are stored, their default values, and the functions that
 * build keys with variable parts. Fixed keys are a group prefix plus a name. Variable parts such
 * as game names, device identifiers and serials are percent-encoded first, so that they cannot
 * bring separators of their own into a key. The texts are a storage format: a changed prefix,
 * suffix or name leaves values saved under the old text unreachable. The functions use the
 * constants above them and hold no state.
 */
#include "services/SettingsKeys.h"

#include "services/VidPidPairs.h"

// Definition order matters: later constants are copies of earlier ones, and a translation unit initialises its
// globals top to bottom.
namespace SettingsKeys {

// Switches are stored as these words rather than as booleans, so a comparison has to use the same
// text.
const QString ON = QStringLiteral("ON");
const QString OFF = QStringLiteral("OFF");

// A number kept as text, like the other defaults here.
const QString DEFAULT_LANGUAGE = QStringLiteral("0");
const QString DEFAULT_PHOTO_SCALING = QStringLiteral("10x");
// The bare name and the resource path below both name stock.glsl, so a change to one needs the
// same change to the other. The leading ":/" makes the second a path into Qt's compiled-in
// resources.
const QString DEFAULT_SHADER = QStringLiteral("stock.glsl");
const QString DEFAULT_SHADER_PATH = QStringLiteral(":/shaders/stock.glsl");
// This and the later switch defaults copy ON or OFF, so they have to stay below those two; a copy
// made earlier would read a string not yet constructed.
const QString DEFAULT_HARDCORE_MODE = OFF;
const QString DEFAULT_ENCORE_MODE = OFF;
const QString DEFAULT_SHOW_LEADERBOARDS_NOTIFICATIONS = ON;
const QString DEFAULT_SHOW_LEADERBOARDS_TRACKER = ON;
const QString DEFAULT_SHOW_PROGRESS_INDICATOR = ON;
const QString DEFAULT_SHOW_CHALLENGE_INDICATORS = ON;
const QString DEFAULT_APP_TOUR_REPLAY = OFF;
// Deliberately without a value: this default and the next are empty strings.
const QString DEFAULT_TOS_VERSION;
const QString DEFAULT_ACTIVE_EMULATION_CORE;
const QString DEFAULT_INPUT_DEVICE_PROFILE_NAME = QStringLiteral("Unknown Controller");
// From here to DEFAULT_EMULATOR_SAVE_VERIFICATIONS each default is a switch, ON or OFF.
const QString DEFAULT_TESSIK_AUTOSAVE = ON;
const QString DEFAULT_TESSIK_PIXEL_PERFECT = OFF;
const QString DEFAULT_TESSIK_VERBOSE_DEBUG_LOGS = OFF;
const QString DEFAULT_TESSIK_FPS_COUNTER = OFF;
const QString DEFAULT_TESSIK_PIP_ENABLED = OFF;
const QString DEFAULT_TESSIK_SAVESTATE_ENABLED = OFF;
const QString DEFAULT_TESSIK_REWIND_ENABLED = OFF;
const QString DEFAULT_TESSIK_FAST_FORWARD_ENABLED = ON;
const QString DEFAULT_TESSIK_SOFT_RESET_ENABLED = OFF;
const QString DEFAULT_TESSIK_CONTROLS_ALWAYS_VISIBLE = OFF;
const QString DEFAULT_TESSIK_SAVE_READ_INTEGRITY_CHECK = ON;
const QString DEFAULT_TESSIK_RTC_IN_SAVE_FILE = OFF;
const QString DEFAULT_TESSIK_HOMEBREW_UPLOAD_INTEGRITY_CHECK = ON;
const QString DEFAULT_TESSIK_SAVE_WRITE_INTEGRITY_CHECK = ON;
const QString DEFAULT_TESSIK_RUMBLE = ON;
const QString DEFAULT_TESSIK_RTC_BATTERY_EMULATION = OFF;
const QString DEFAULT_TESSIK_HIGH_FIDELITY = OFF;
const QString DEFAULT_EMULATOR_SAVE_VERIFICATIONS = ON;
// Empty: crash reports stay on this machine unless the user configures an address.
const QString DEFAULT_CRASH_REPORT_UPLOAD_URL;

// Joined in front of each name in this block, so TESSIK_AUTOSAVE is stored as
// "vistrel_option:tessik_autosave". The prefix has to be defined before the first key that uses
// it.
const QString VISTREL_OPTION_PREFIX = QStringLiteral("vistrel_option:");
const QString TESSIK_AUTOSAVE = VISTREL_OPTION_PREFIX + QStringLiteral("tessik_autosave");
const QString TESSIK_PIXEL_PERFECT = VISTREL_OPTION_PREFIX + QStringLiteral("tessik_pixel_perfect");
const QString TESSIK_SHADER = VISTREL_OPTION_PREFIX + QStringLiteral("tessik_shader");
const QString TESSIK_LANGUAGE = VISTREL_OPTION_PREFIX + QStringLiteral("tessik_language");
const QString TESSIK_VERBOSE_DEBUG_LOGS = VISTREL_OPTION_PREFIX + QStringLiteral("tessik_verbose_debug_logs");
const QString TESSIK_FPS_COUNTER = VISTREL_OPTION_PREFIX + QStringLiteral("tessik_fps_counter");
const QString TESSIK_PHOTO_SCALING = VISTREL_OPTION_PREFIX + QStringLiteral("tessik_photo_scaling");
const QString TESSIK_PIP_ENABLED = VISTREL_OPTION_PREFIX + QStringLiteral("tessik_pip_enabled");
const QString TESSIK_SAVESTATE_ENABLED = VISTREL_OPTION_PREFIX + QStringLiteral("tessik_savestate_enabled");
const QString TESSIK_REWIND_ENABLED = VISTREL_OPTION_PREFIX + QStringLiteral("tessik_rewind_enabled");
const QString TESSIK_FAST_FORWARD_ENABLED = VISTREL_OPTION_PREFIX + QStringLiteral("tessik_fast_forward_enabled");
const QString TESSIK_SOFT_RESET_ENABLED = VISTREL_OPTION_PREFIX + QStringLiteral("tessik_soft_reset_enabled");
const QString TESSIK_CONTROLS_ALWAYS_VISIBLE = VISTREL_OPTION_PREFIX + QStringLiteral("tessik_controls_always_visible");
const QString TESSIK_SAVE_READ_INTEGRITY_CHECK =
    VISTREL_OPTION_PREFIX + QStringLiteral("tessik_save_read_integrity_check");
const QString TESSIK_RTC_IN_SAVE_FILE = VISTREL_OPTION_PREFIX + QStringLiteral("tessik_rtc_in_save_file");
const QString TESSIK_HOMEBREW_UPLOAD_INTEGRITY_CHECK =
    VISTREL_OPTION_PREFIX + QStringLiteral("tessik_homebrew_upload_integrity_check");
const QString TESSIK_SAVE_WRITE_INTEGRITY_CHECK =
    VISTREL_OPTION_PREFIX + QStringLiteral("tessik_save_write_integrity_check");
const QString REWIND_ENABLED = VISTREL_OPTION_PREFIX + QStringLiteral("rewind_enabled");
const QString CRASH_REPORT_UPLOAD_URL = VISTREL_OPTION_PREFIX + QStringLiteral("crash_report_upload_url");
const QString GAME_DATABASE_PASSPHRASE = VISTREL_OPTION_PREFIX + QStringLiteral("game_database_passphrase");
const QString ARCHIVE_PASSPHRASE = VISTREL_OPTION_PREFIX + QStringLiteral("archive_passphrase");
const QString ANNOUNCEMENTS_URL = VISTREL_OPTION_PREFIX + QStringLiteral("announcements_url");
const QString COVER_ART_URL = VISTREL_OPTION_PREFIX + QStringLiteral("cover_art_url");
const QString CONNECTIVITY_TARGETS = VISTREL_OPTION_PREFIX + QStringLiteral("connectivity_targets");
const QString UPDATE_MANIFEST_URL = VISTREL_OPTION_PREFIX + QStringLiteral("update_manifest_url");
const QString ACHIEVEMENTS_API_URL = VISTREL_OPTION_PREFIX + QStringLiteral("achievements_api_url");
const QString ACHIEVEMENTS_IMAGE_URL = VISTREL_OPTION_PREFIX + QStringLiteral("achievements_image_url");
const QString ACHIEVEMENTS_MEDIA_URL = VISTREL_OPTION_PREFIX + QStringLiteral("achievements_media_url");
const QString ACHIEVEMENTS_SITE_URL = VISTREL_OPTION_PREFIX + QStringLiteral("achievements_site_url");
const QString DISCORD_AUTHORIZE_URL = VISTREL_OPTION_PREFIX + QStringLiteral("discord_authorize_url");
const QString DISCORD_TOKEN_URL = VISTREL_OPTION_PREFIX + QStringLiteral("discord_token_url");
const QString DISCORD_API_URL = VISTREL_OPTION_PREFIX + QStringLiteral("discord_api_url");
const QString DISCORD_CDN_URL = VISTREL_OPTION_PREFIX + QStringLiteral("discord_cdn_url");
const QString DISCORD_APPLICATION_ID = VISTREL_OPTION_PREFIX + QStringLiteral("discord_application_id");
const QString EXTRA_CA_CERTIFICATES_FILE = VISTREL_OPTION_PREFIX + QStringLiteral("extra_ca_certificates_file");
const QString FIRMWARE_MASTER_SECRET = VISTREL_OPTION_PREFIX + QStringLiteral("firmware_master_secret");
const QString FIRMWARE_LABEL_SECRET = VISTREL_OPTION_PREFIX + QStringLiteral("firmware_label_secret");

// A second group. The TESSIK_ at the start of a constant does not tell the group: TESSIK_SHADER
// belongs to the one above, TESSIK_RUMBLE to this one.
const QString RETRO_CORE_OPTION_PREFIX = QStringLiteral("retro_core_option:");
const QString TESSIK_PLAYBACK_SPEED = RETRO_CORE_OPTION_PREFIX + QStringLiteral("tessik_playback_speed");
const QString TESSIK_RUMBLE = RETRO_CORE_OPTION_PREFIX + QStringLiteral("tessik_rumble");
const QString TESSIK_RTC_BATTERY_EMULATION = RETRO_CORE_OPTION_PREFIX + QStringLiteral("tessik_rtc_battery_emulation");
const QString TESSIK_HIGH_FIDELITY = RETRO_CORE_OPTION_PREFIX + QStringLiteral("tessik_high_fidelity");
const QString TESSIK_REWIND_BUFFER_SIZE = RETRO_CORE_OPTION_PREFIX + QStringLiteral("tessik_rewind_buffer_size");
const QString TESSIK_REWIND_FRAME_INTERVAL = RETRO_CORE_OPTION_PREFIX + QStringLiteral("tessik_rewind_frame_interval");
const QString TESSIK_REWIND_SPEED = RETRO_CORE_OPTION_PREFIX + QStringLiteral("tessik_rewind_speed");
const QString EMULATOR_SAVE_VERIFICATIONS = RETRO_CORE_OPTION_PREFIX + QStringLiteral("emulator_save_verifications");

// The keys of this group pair with defaults above, such as HARDCORE_MODE with
// DEFAULT_HARDCORE_MODE.
const QString INTEGRATIONS_PREFIX = QStringLiteral("integrations:");
const QString HARDCORE_MODE = INTEGRATIONS_PREFIX + QStringLiteral("hardcore_mode");
const QString ENCORE_MODE = INTEGRATIONS_PREFIX + QStringLiteral("encore_mode");
const QString SHOW_LEADERBOARDS_NOTIFICATIONS = INTEGRATIONS_PREFIX + QStringLiteral("show_leaderboards_notifications");
const QString SHOW_PROGRESS_INDICATOR = INTEGRATIONS_PREFIX + QStringLiteral("show_progress_indicator");
const QString SHOW_CHALLENGE_INDICATORS = INTEGRATIONS_PREFIX + QStringLiteral("show_challenge_indicators");
const QString SHOW_LEADERBOARDS_TRACKER = INTEGRATIONS_PREFIX + QStringLiteral("show_leaderboards_tracker");

const QString AUDIO_DEVICE_VOLUME = QStringLiteral("AudioDevice::volume");
const QString MANAGE_PAGE_OPERATION_LAST_USED_PATH = QStringLiteral("ManagePageOperation::lastUsedPath");
const QString GAMEPAD_MAPPINGS = QStringLiteral("gamepad-mappings");
// Not a whole key: activeEmulationCoreKey appends a product number, hence the trailing underscore.
// The next two texts begin with this one, so a search by this prefix finds their keys as well.
const QString ACTIVE_EMULATION_CORE = QStringLiteral("active_emulation_core_");
const QString ACTIVE_EMULATION_CORE_CUSTOM = QStringLiteral("active_emulation_core_custom_");
const QString ACTIVE_EMULATION_CORE_SUPPORTED_PLATFORMS = QStringLiteral("active_emulation_core_supported_platforms_");
const QString EMULATION_CORE_INIT_RUNNING = QStringLiteral("emulation_core_init_running");
const QString EMULATION_CORE_INIT_FAILED = QStringLiteral("emulation_core_init_failed");

// This group is divided by a slash instead of a colon. The slash of a prefix is written as it
// stands; only slashes inside variable parts are escaped.
const QString WINDOW_PREFIX = QStringLiteral("window/");
const QString WINDOW_WIDTH = WINDOW_PREFIX + QStringLiteral("width");
const QString WINDOW_HEIGHT = WINDOW_PREFIX + QStringLiteral("height");

const QString APP_TOUR_OPTION_PREFIX = QStringLiteral("app_tour_option:");
const QString APP_TOUR_COMPLETED = APP_TOUR_OPTION_PREFIX + QStringLiteral("completed");
const QString APP_TOUR_REPLAY = APP_TOUR_OPTION_PREFIX + QStringLiteral("replay");

const QString LEGAL_PREFIX = QStringLiteral("legal/");
const QString LEGAL_TOS_ACCEPTED = LEGAL_PREFIX + QStringLiteral("tosAccepted");
const QString LEGAL_TOS_VERSION = LEGAL_PREFIX + QStringLiteral("tosVersion");

// Starts both the dismissed and the read keys; clearStoredNotificationState builds its search
// prefix from it.
const QString NOTIFICATION_PREFIX = QStringLiteral("notification:");
const QString DEVICE_UPDATE_PREFIX = QStringLiteral("device-update:");
// The two input device prefixes below extend this one, and controllerMappingKey uses it directly,
// so a search by it finds all three kinds of key.
const QString CONTROLS_SETTINGS_PREFIX = QStringLiteral("controlsSettings/");
const QString ACTIVE_INPUT_DEVICE_PREFIX = CONTROLS_SETTINGS_PREFIX + QStringLiteral("activeInputDevice/");
const QString PREFERRED_INPUT_DEVICE_PREFIX = CONTROLS_SETTINGS_PREFIX + QStringLiteral("preferredInputDevice/");
const QString ACTION_HOTKEYS_PREFIX = QStringLiteral("actionHotkeys/");

// The field names that follow carry no prefix, so a text such as "token" does not show by itself
// what it belongs to.
const QString RA_CREDENTIALS = QStringLiteral("RACredentials");
const QString RA_CREDENTIALS_USERNAME = QStringLiteral("username");
const QString RA_CREDENTIALS_TOKEN = QStringLiteral("token");
const QString DISCORD_REFRESH_TOKEN = QStringLiteral("refreshToken");
const QString DISCORD_TOKEN_EXPIRES = QStringLiteral("tokenExpires");

// As with the credentials, the profile field names are short and unprefixed; "name" alone does not
// identify a profile.
const QString INPUT_DEVICE_PROFILES = QStringLiteral("InputDeviceProfiles");
const QString PROFILE_NAME = QStringLiteral("name");
const QString PROFILE_DEADZONE = QStringLiteral("deadzone");
const QString PROFILE_SENSITIVITY = QStringLiteral("sensitivity");
const QString PROFILE_ANALOG_MODE = QStringLiteral("analogMode");
const QString PROFILE_DEADZONE_MODE = QStringLiteral("deadzoneMode");
const QString PROFILE_BUTTON_MAP = QStringLiteral("ButtonMap");
const QString PROFILE_AXIS_MAP = QStringLiteral("AxisMap");

// The three texts below are the first part of a cheat key; the game and the index are added by
// cheatKey.
const QString CHEAT_PREFIX = QStringLiteral("vistrel_cheat_");
const QString CHEAT_CODE = CHEAT_PREFIX + QStringLiteral("code");
const QString CHEAT_DESCRIPTION = CHEAT_PREFIX + QStringLiteral("description");
const QString CHEAT_ENABLED = CHEAT_PREFIX + QStringLiteral("enabled");
// The markers stand for the part, the game and the index, in that order, as cheatKey fills them.
const QString CHEAT_KEY_FORMAT = QStringLiteral("%1_%2_%3");

// The position is the action number taken by actionHotkeyPrefix: 0 is "play", 3 is "fast_forward".
// Reordering or inserting would make an action read another one's stored hotkeys, so a new action
// belongs at the end.
const QStringList ACTION_HOTKEY_IDS{
    QStringLiteral("play"),         QStringLiteral("pause_resume"), QStringLiteral("restart"),
    QStringLiteral("fast_forward"), QStringLiteral("rewind"),       QStringLiteral("fullscreen"),
};
// Stands between the action's name and the device identifier, and ends what actionHotkeyPrefix
// returns.
const QString HOTKEY_DEVICE_SEPARATOR = QStringLiteral("_device_");
// Each suffix marks one value stored for the same action and device; all four are appended after
// the escaped identifier.
const QString HOTKEY_KEYBOARD_SUFFIX = QStringLiteral("_keyboard");
const QString HOTKEY_CONTROLLER_SUFFIX = QStringLiteral("_controller");
const QString HOTKEY_CONTROLLER_TYPE_SUFFIX = QStringLiteral("_controllertype");
const QString HOTKEY_TAKEN_FROM_SUFFIX = QStringLiteral("_takenfrom");

// The second name is the first plus "_user", but both are written out, so a rename has to touch
// both.
const QString SHARED_MEMORY_NAME = QStringLiteral("Vistrel_devices");
const QString SHARED_MEMORY_USER_NAME = QStringLiteral("Vistrel_devices_user");

namespace {

// Replaces each reserved character by a percent sign and its code in upper-case hex: with "/"
// reserved, "a/b" becomes "a%2Fb". The reserved characters passed in this code are all ASCII, so
// two digits are enough.
QString percentEncode(const QString& text, const QString& reserved)
{
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        // The percent sign is escaped too, whatever is reserved. Otherwise the text "a%2Fb" would
        // give the same key as "a/b"; this way it becomes "a%252Fb".
        if (ch == QLatin1Char('%') || reserved.contains(ch))
            result +=
                QLatin1Char('%') + QString::number(ch.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            result += ch;
    }
    return result;
}

// Device-update keys are ":"-separated fields, so a field must not carry ":" either.
QString escapeField(const QString& text)
{
    // A serial "A:1" becomes "A%3A1" and still counts as one field.
    return percentEncode(text, QStringLiteral("/\\:"));
}

} // namespace

// Leaves ":" alone, unlike escapeField. Characters are encoded one by one, so the escaped start of
// a text is also the start of the whole escaped text; clearStoredNotificationState depends on that
// to find keys by prefix.
QString escapeKeyPart(const QString& text)
{
    return percentEncode(text, QStringLiteral("/\\"));
}

// Expects one of the three cheat texts as part, which is inserted unescaped. Game "a/b" and index
// "3" with CHEAT_CODE give "vistrel_cheat_code_a%2Fb_3".
QString cheatKey(const QString& part, const QString& game, const QString& index)
{
    // All three values go into one arg call, which replaces the markers in a single pass. Chained
    // calls would take the "%2" of an escaped slash, "%2F", for a marker.
    return CHEAT_KEY_FORMAT.arg(part, escapeKeyPart(game), escapeKeyPart(index));
}

// This and the next two differ only in the part, so the code, the switch and the description of
// one cheat share game and index.
QString cheatCodeKey(const QString& game, const QString& index)
{
    return cheatKey(CHEAT_CODE, game, index);
}

QString cheatEnabledKey(const QString& game, const QString& index)
{
    return cheatKey(CHEAT_ENABLED, game, index);
}

QString cheatDescriptionKey(const QString& game, const QString& index)
{
    return cheatKey(CHEAT_DESCRIPTION, game, index);
}

// The part of a hotkey key common to all devices: action 3 gives
// "actionHotkeys/fast_forward_device_". A number outside the list gives an empty string instead of
// an invalid list access.
QString actionHotkeyPrefix(int action)
{
    if (action < 0 || action >= ACTION_HOTKEY_IDS.size())
        return QString();
    return ACTION_HOTKEYS_PREFIX + ACTION_HOTKEY_IDS.at(action) + HOTKEY_DEVICE_SEPARATOR;
}

QString actionHotkeyKey(int action, const QString& deviceIdentifier)
{
    const QString prefix = actionHotkeyPrefix(action);
    // Without this check an unknown action would yield the bare device identifier as a key.
    if (prefix.isEmpty())
        return QString();
    return prefix + escapeKeyPart(deviceIdentifier);
}

// The suffix is added after escaping: action 0 and device "dev/1" give
// "actionHotkeys/play_device_dev%2F1_keyboard".
QString actionHotkeyKeyboardKey(int action, const QString& deviceIdentifier)
{
    return actionHotkeyKey(action, deviceIdentifier) + HOTKEY_KEYBOARD_SUFFIX;
}

// Shares everything but the suffix with the keyboard key, so both bindings of one action and
// device can be stored side by side.
QString actionHotkeyControllerKey(int action, const QString& deviceIdentifier)
{
    return actionHotkeyKey(action, deviceIdentifier) + HOTKEY_CONTROLLER_SUFFIX;
}

// Sits beside the controller key of the same action and device, and differs from it only in the
// suffix.
QString actionHotkeyControllerTypeKey(int action, const QString& deviceIdentifier)
{
    return actionHotkeyKey(action, deviceIdentifier) + HOTKEY_CONTROLLER_TYPE_SUFFIX;
}

QString actionHotkeyTakenFromKey(int action, const QString& deviceIdentifier)
{
    return actionHotkeyKey(action, deviceIdentifier) + HOTKEY_TAKEN_FROM_SUFFIX;
}

// The key "fw/1" gives "notification:fw%2F1_dismissed". With the suffix at the end, one prefix
// search finds this flag together with the read flag.
QString notificationDismissedKey(const QString& notificationKey)
{
    return NOTIFICATION_PREFIX + escapeKeyPart(notificationKey) + QStringLiteral("_dismissed");
}

// Kept apart from the dismissed flag: addNotification still posts a read key, but refuses a
// dismissed one.
QString notificationReadKey(const QString& notificationKey)
{
    return NOTIFICATION_PREFIX + escapeKeyPart(notificationKey) + QStringLiteral("_read");
}

// The closing colon ends the serial field, so the prefix for serial "12" does not also match keys
// of serial "123".
QString deviceUpdatePrefix(const QString& deviceType, const QString& serial)
{
    return DEVICE_UPDATE_PREFIX + escapeField(deviceType) + QLatin1Char(':') + escapeField(serial) + QLatin1Char(':');
}

// Extends the prefix by two more fields: type "GB", serial "12", hardware "A" and versions "1:2"
// give "device-update:GB:12:A:1%3A2". Every field is escaped, so the key holds a fixed number of
// colons.
QString deviceUpdateKey(const QString& deviceType, const QString& serial, const QString& hardwareKey,
                        const QString& versions)
{
    return deviceUpdatePrefix(deviceType, serial) + escapeField(hardwareKey) + QLatin1Char(':') + escapeField(versions);
}

// Product 5, port 1, name "Pad" and button "A" give "controlsSettings/5_1_Pad_A". The numbers need
// no escaping, while the two texts do.
QString controllerMappingKey(int productId, int port, const QString& name, const QString& button)
{
    return CONTROLS_SETTINGS_PREFIX + QString::number(productId) + QLatin1Char('_') + QString::number(port) +
           QLatin1Char('_') + escapeKeyPart(name) + QLatin1Char('_') + escapeKeyPart(button);
}

// One entry for each product and port: product 5 on port 1 gives
// "controlsSettings/activeInputDevice/5_1".
QString activeInputDeviceKey(int productId, int port)
{
    return ACTIVE_INPUT_DEVICE_PREFIX + QString::number(productId) + QLatin1Char('_') + QString::number(port);
}

// Same shape as the active device key under its own prefix, so the two values for a port do not
// overwrite each other.
QString preferredInputDeviceKey(int productId, int port)
{
    return PREFERRED_INPUT_DEVICE_PREFIX + QString::number(productId) + QLatin1Char('_') + QString::number(port);
}

// Maps the legacy product number to the current one, so both share one stored core choice; other
// numbers pass through unchanged.
int coreChoiceProductId(int productId)
{
    return productId == VidPidPairs::LegacyGbTessik ? VidPidPairs::GbTessik : productId;
}

// Goes through coreChoiceProductId; a key built from the raw number would miss the shared entry
// for the legacy product.
QString activeEmulationCoreKey(int productId)
{
    return ACTIVE_EMULATION_CORE + QString::number(coreChoiceProductId(productId));
}

// Uses the same mapping as activeEmulationCoreKey, so the chosen core and its platforms stay filed
// under the same product number.
QString activeEmulationCoreSupportedPlatformsKey(int productId)
{
    return ACTIVE_EMULATION_CORE_SUPPORTED_PLATFORMS + QString::number(coreChoiceProductId(productId));
}

} // namespace SettingsKeys
