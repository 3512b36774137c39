#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

#include <cstdint>

class QSqlQuery;

// The built-in game database: an enciphered SQL resource loaded once per process into an in-memory SQLite
// database. Lookups run synchronously on the caller's thread; they share the one connection under m_lock.
class VGDB : public QObject
{
    Q_OBJECT

public:
    struct Record
    {
        QString name;
        QString filename;
        QString extensionlessFilename;
        int32_t sizeInBytes = 0;
        uint32_t saveSize = 0;
        QString saveChip = QStringLiteral("None");
        QString coverFront;
        QString coverBack;
        QString description;
        QString developer;
        QString date;
        int32_t systemId = 0;
        QString romHashMD5;
        uint64_t cheatFileId = 0;
        bool bypassSaveCheck = false;
        bool hasRTC = false;
        double rating = 0;
        QString themeColor;
    };

    static VGDB* instance();

    // The process-wide object loads the compiled-in ":/binary/encrypted.sql"; tests may load another file.
    explicit VGDB(QObject* parent = nullptr);
    explicit VGDB(const QString& resourcePath, QObject* parent = nullptr);
    ~VGDB() override;

    void initializeDatabase();

    // True when the whole resource was deciphered and its script committed (single statements may have failed).
    bool isLoaded() const;
    QString connectionName() const { return m_connectionName; }

public slots:
    VGDB::Record findGameBySignature(QList<int> systemIds, QByteArray data);
    QPair<QString, QString> getTranslatedText(QString romHashMD5, QString languageCode);
    QMap<QString, QString> findCheatsForGame(const uint64_t& cheatFileId);
    VGDB::Record executeFindGameBySignatureQuery(QSqlQuery& query);

private:
    Record runGameQuery(QSqlQuery& query, const QString& statement = QString());

    QSqlDatabase m_database;
    QString m_connectionName;
    QString m_resourcePath;
    mutable QMutex m_lock;
    bool m_loaded = false;
};
