// Build-time packer of the game database: checks that every statement of the SQL source runs in SQLite, then
// writes the enciphered resource.
//   vistrel_dbpack --input gamedb.sql --output encrypted.sql --passphrase P --build-number N --version 1.9.0
#include "dbpack/GameDatabasePacker.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QVersionNumber>

#include <cstdio>

namespace {

// Runs the pieces in order against one in-memory database, so later ones can use the tables that
// earlier ones created. A failing piece does not stop the loop: one run reports them all, and the
// result is false if there was at least one.
bool checkStatements(const QString& sql)
{
    bool ok = true;
    {
        // The inner block ends the life of db before removeDatabase is called, since Qt wants no
        // QSqlDatabase or query object still using a connection when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dbpack"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open()) {
            fprintf(stderr, "dbpack: cannot open SQLite: %s\n", qPrintable(db.lastError().text()));
            return false;
        }
        // The program deciphers and runs the text in pieces that end after a ";\n", so one inside a literal would cut a
        // statement there: each piece split this way must run on its own.
        const QStringList statements = sql.split(QStringLiteral(";\n"), Qt::SkipEmptyParts);
        for (const QString& statement : statements) {
            const QString trimmed = statement.trimmed();
            // SkipEmptyParts drops only pieces of length zero; a piece of blanks or line breaks,
            // such as one after the last statement, gets this far.
            if (trimmed.isEmpty()) {
                continue;
            }
            QSqlQuery query(db);
            if (!query.exec(trimmed)) {
                fprintf(stderr, "dbpack: statement fails: %s\n  %s\n", qPrintable(query.lastError().text()),
                        qPrintable(trimmed.left(200)));
                ok = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("dbpack"));
    return ok;
}

} // namespace

// Goes from arguments to source text, statement check, encryption and output, and opens the target
// only after all the earlier steps have succeeded. Returns 2 for bad arguments and 1 for a failure
// in the work itself.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption input(QStringLiteral("input"), QStringLiteral("SQL source"), QStringLiteral("file"));
    const QCommandLineOption output(QStringLiteral("output"), QStringLiteral("resource to write"),
                                    QStringLiteral("file"));
    const QCommandLineOption passphrase(QStringLiteral("passphrase"), QStringLiteral("database passphrase"),
                                        QStringLiteral("text"));
    const QCommandLineOption buildNumber(QStringLiteral("build-number"), QStringLiteral("build number"),
                                         QStringLiteral("number"));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("application version"),
                                     QStringLiteral("x.y.z"));
    const QCommandLineOption noCheck(QStringLiteral("no-check"), QStringLiteral("skip running the statements"));
    parser.addOptions({input, output, passphrase, buildNumber, version, noCheck});
    // process() ends the program itself for --help or an unknown option.
    parser.process(app);

    if (!parser.isSet(input) || !parser.isSet(output) || !parser.isSet(passphrase) || !parser.isSet(buildNumber) ||
        !parser.isSet(version)) {
        fprintf(stderr, "dbpack: --input, --output, --passphrase, --build-number and --version are required\n");
        return 2;
    }
    const QVersionNumber v = QVersionNumber::fromString(parser.value(version));
    if (v.segmentCount() != 3) {
        fprintf(stderr, "dbpack: version must be major.minor.patch\n");
        return 2;
    }

    QFile source(parser.value(input));
    if (!source.open(QIODevice::ReadOnly)) {
        fprintf(stderr, "dbpack: cannot read %s\n", qPrintable(source.fileName()));
        return 1;
    }
    const QByteArray plaintext = source.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The conversion to QString does the decoding, so hasError has a meaning only after this line.
    // The decoded text serves the checks; encrypt gets the bytes as read.
    const QString sql = decoder(plaintext);
    if (decoder.hasError()) {
        fprintf(stderr, "dbpack: %s is not UTF-8\n", qPrintable(source.fileName()));
        return 1;
    }
    if (!parser.isSet(noCheck) && !checkStatements(sql)) {
        return 1;
    }

    QString error;
    // The build number goes into both passphrase and salt and the version into the salt, so the
    // resource must be packed with the values the reader will use.
    const QByteArray packed = dbpack::encrypt(
        plaintext, dbpack::composePassphrase(parser.value(passphrase), parser.value(buildNumber)),
        dbpack::composeSalt(v.majorVersion(), v.minorVersion(), v.microVersion(), parser.value(buildNumber)), &error);
    // Empty means failure even for an empty source: the IV and one padding block still make 32
    // bytes, or 44 Base64 characters.
    if (packed.isEmpty()) {
        fprintf(stderr, "dbpack: %s\n", qPrintable(error));
        return 1;
    }
    QSaveFile target(parser.value(output));
    if (!target.open(QIODevice::WriteOnly) || target.write(packed) != packed.size() || !target.commit()) {
        fprintf(stderr, "dbpack: cannot write %s\n", qPrintable(target.fileName()));
        return 1;
    }
    return 0;
}
