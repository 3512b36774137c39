#include "services/SettingsStore.h"

#include "services/SettingsKeys.h"

#include <QDebug>
#include <QFile>
#include <QMutexLocker>

namespace {

// A profile from before tokens made the file owner-only, or one copied from elsewhere, may hold a token readable by
// everyone: it is closed before the run goes on, not only when the next token is written.
bool restrictFileHoldingToken()
{
    const QSettings settings;
    if (!settings.contains(SettingsStore::joinKey(SettingsKeys::RA_CREDENTIALS, SettingsKeys::RA_CREDENTIALS_TOKEN)) &&
        !settings.contains(SettingsKeys::DISCORD_REFRESH_TOKEN))
        return false;
    if (!QFile::setPermissions(settings.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        qWarning() << "The settings file holds a token and could not be made readable by its owner only";
    return true;
}

} // namespace

SettingsStore* SettingsStore::instance()
{
    static SettingsStore store;
    [[maybe_unused]] static const bool restricted = restrictFileHoldingToken();
    return &store;
}

// QSettings answers an invalid variant for a stored value it cannot decode, never the default; an absent key already
// yields the (valid) default, so an invalid answer to a valid default is such a value.
bool SettingsStore::isFirstUnreadable(const QString& fullKey, const QVariant& value, const QVariant& defaultValue)
{
    if (value.isValid() || !defaultValue.isValid() || m_unreadableKeys.contains(fullKey))
        return false;
    m_unreadableKeys.insert(fullKey);
    return true;
}

void SettingsStore::warnUnreadable(const QString& fullKey)
{
    qWarning() << "Settings value cannot be read, using its default:" << fullKey;
}

QVariant SettingsStore::getValue(const QString& key, const QVariant& defaultValue)
{
    QVariant value;
    bool firstUnreadable = false;
    {
        QMutexLocker locker(&m_mutex);
        value = m_settings.value(key, defaultValue);
        firstUnreadable = isFirstUnreadable(key, value, defaultValue);
    }
    if (firstUnreadable)
        warnUnreadable(key);
    return value.isValid() ? value : defaultValue;
}

QString SettingsStore::getString(const QString& key, const QString& defaultValue)
{
    return getValue(key, QVariant(defaultValue)).toString();
}

bool SettingsStore::getBool(const QString& key, bool defaultValue)
{
    return getValue(key, QVariant(defaultValue)).toBool();
}

int SettingsStore::getInt(const QString& key, int defaultValue)
{
    return getValue(key, QVariant(defaultValue)).toInt();
}

uint SettingsStore::getUInt(const QString& key, uint defaultValue)
{
    return getValue(key, QVariant(defaultValue)).toUInt();
}

qint64 SettingsStore::getInt64(const QString& key, qint64 defaultValue)
{
    return getValue(key, QVariant(defaultValue)).toLongLong();
}

double SettingsStore::getDouble(const QString& key, double defaultValue)
{
    return getValue(key, QVariant(defaultValue)).toDouble();
}

QByteArray SettingsStore::getByteArray(const QString& key, const QByteArray& defaultValue)
{
    return getValue(key, QVariant(defaultValue)).toByteArray();
}

void SettingsStore::setValue(const QString& key, const QVariant& value)
{
    QMutexLocker locker(&m_mutex);
    m_settings.setValue(key, value);
}

bool SettingsStore::contains(const QString& key)
{
    QMutexLocker locker(&m_mutex);
    return m_settings.contains(key);
}

// An empty key or group means "everything in scope" to QSettings; an empty name built by a caller must never wipe the
// store or a whole group, so those calls do nothing (clear() and removeGroup() are the explicit ways).
void SettingsStore::remove(const QString& key)
{
    if (key.isEmpty()) {
        qWarning() << "Ignoring removal of an empty settings key";
        return;
    }
    QMutexLocker locker(&m_mutex);
    m_settings.remove(key);
}

void SettingsStore::clear()
{
    QMutexLocker locker(&m_mutex);
    m_settings.clear();
}

void SettingsStore::sync()
{
    QMutexLocker locker(&m_mutex);
    m_settings.sync();
}

bool SettingsStore::restrictFileToOwner()
{
    QMutexLocker locker(&m_mutex);
    m_settings.sync();
    // Later writes replace the file with one that keeps these permissions.
    return QFile::setPermissions(m_settings.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QSettings::Status SettingsStore::status()
{
    QMutexLocker locker(&m_mutex);
    return m_settings.status();
}

QStringList SettingsStore::allKeys()
{
    QMutexLocker locker(&m_mutex);
    return m_settings.allKeys();
}

bool SettingsStore::isOn(const QString& key, const QString& defaultValue)
{
    return getString(key, defaultValue) == QLatin1String("ON");
}

bool SettingsStore::isOff(const QString& key, const QString& defaultValue)
{
    return getString(key, defaultValue) == QLatin1String("OFF");
}

QString SettingsStore::trimSlashes(QString text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char('/'))
        ++start;
    qsizetype end = text.size();
    while (end > start && text.at(end - 1) == QLatin1Char('/'))
        --end;
    return text.mid(start, end - start);
}

QString SettingsStore::joinKey(const QString& group, const QString& key)
{
    const QString g = trimSlashes(group);
    const QString k = trimSlashes(key);
    if (g.isEmpty())
        return k;
    if (k.isEmpty())
        return g;
    return g + QLatin1Char('/') + k;
}

// beginGroup() changes state shared by every caller, so the group is opened and closed under the one lock.
QVariant SettingsStore::getGroupValue(const QString& group, const QString& key, const QVariant& defaultValue)
{
    const QString fullKey = joinKey(group, key);
    QVariant value;
    bool firstUnreadable = false;
    {
        QMutexLocker locker(&m_mutex);
        m_settings.beginGroup(trimSlashes(group));
        value = m_settings.value(key, defaultValue);
        m_settings.endGroup();
        firstUnreadable = isFirstUnreadable(fullKey, value, defaultValue);
    }
    if (firstUnreadable)
        warnUnreadable(fullKey);
    return value.isValid() ? value : defaultValue;
}

QString SettingsStore::getGroupString(const QString& group, const QString& key, const QString& defaultValue)
{
    return getGroupValue(group, key, QVariant(defaultValue)).toString();
}

void SettingsStore::setGroupValue(const QString& group, const QString& key, const QVariant& value)
{
    QMutexLocker locker(&m_mutex);
    m_settings.beginGroup(trimSlashes(group));
    m_settings.setValue(key, value);
    m_settings.endGroup();
}

void SettingsStore::removeGroupKey(const QString& group, const QString& key)
{
    if (key.isEmpty()) {
        qWarning() << "Ignoring removal of an empty settings key in group" << group;
        return;
    }
    QMutexLocker locker(&m_mutex);
    m_settings.beginGroup(trimSlashes(group));
    m_settings.remove(key);
    m_settings.endGroup();
}

void SettingsStore::removeGroup(const QString& group)
{
    const QString trimmed = trimSlashes(group);
    if (trimmed.isEmpty()) {
        qWarning() << "Ignoring removal of an empty settings group";
        return;
    }
    QMutexLocker locker(&m_mutex);
    m_settings.beginGroup(trimmed);
    m_settings.remove(QString());
    m_settings.endGroup();
}

QStringList SettingsStore::getGroupChildKeys(const QString& group)
{
    QMutexLocker locker(&m_mutex);
    m_settings.beginGroup(trimSlashes(group));
    const QStringList keys = m_settings.childKeys();
    m_settings.endGroup();
    return keys;
}

QStringList SettingsStore::getGroupChildGroups(const QString& group)
{
    QMutexLocker locker(&m_mutex);
    m_settings.beginGroup(trimSlashes(group));
    const QStringList groups = m_settings.childGroups();
    m_settings.endGroup();
    return groups;
}
