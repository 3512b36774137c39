#pragma once

#include <QByteArray>
#include <QMutex>
#include <QSet>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

// The process-wide settings, safe to call from any thread. The organisation and application names must be set on
// the application before the first instance() call: QSettings picks them up at construction.
//
// A stored value that cannot be read (a type this build does not know, from a hand edit or a newer version) reads as
// the caller's default, with one warning per key; the warning is logged after the lock is released.
class SettingsStore
{
public:
    static SettingsStore* instance();

    QVariant getValue(const QString& key, const QVariant& defaultValue);
    QString getString(const QString& key, const QString& defaultValue);
    bool getBool(const QString& key, bool defaultValue);
    int getInt(const QString& key, int defaultValue);
    uint getUInt(const QString& key, uint defaultValue);
    qint64 getInt64(const QString& key, qint64 defaultValue);
    double getDouble(const QString& key, double defaultValue);
    QByteArray getByteArray(const QString& key, const QByteArray& defaultValue);

    void setValue(const QString& key, const QVariant& value);
    bool contains(const QString& key);
    void remove(const QString& key);
    void clear();
    void sync();
    // Writes the file now and makes it readable and writable by its owner only; for a store that holds a secret.
    bool restrictFileToOwner();
    // The first error QSettings met (it keeps it); AccessError after a sync means the file could not be written.
    QSettings::Status status();
    QStringList allKeys();

    bool isOn(const QString& key, const QString& defaultValue);
    bool isOff(const QString& key, const QString& defaultValue);

    static QString joinKey(const QString& group, const QString& key);
    static QString trimSlashes(QString text);

    QVariant getGroupValue(const QString& group, const QString& key, const QVariant& defaultValue);
    QString getGroupString(const QString& group, const QString& key, const QString& defaultValue);
    void setGroupValue(const QString& group, const QString& key, const QVariant& value);
    void removeGroupKey(const QString& group, const QString& key);
    void removeGroup(const QString& group);
    QStringList getGroupChildKeys(const QString& group);
    QStringList getGroupChildGroups(const QString& group);

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

private:
    SettingsStore() = default;

    // Called under the lock with what QSettings answered; true when the value is unreadable and not yet reported.
    bool isFirstUnreadable(const QString& fullKey, const QVariant& value, const QVariant& defaultValue);
    static void warnUnreadable(const QString& fullKey);

    QSettings m_settings;
    QMutex m_mutex;
    QSet<QString> m_unreadableKeys;
};
