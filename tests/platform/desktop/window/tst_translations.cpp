// Every text of the sources is translated in the complete languages: lists what is left. The catalogue is
// first brought up to date with the sources in a copy, so a text missing from it is listed too.
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// Checks one language per data row, where the row's code picks the catalogue: "de" leads to
// main_de.ts. Each row copies that file to a temporary directory, lets lupdate merge the sources
// into the copy, and then reads the result as an XML stream. The order matters, since lupdate
// rewrites its file in place and the source tree must stay untouched. Gaps are collected as
// "context: source" lines and reported together at the end.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void completeLanguagesHaveNoUnfinishedEntries_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << "de";
        QTest::newRow("French") << "fr";
        QTest::newRow("Greek") << "el";
        QTest::newRow("Spanish") << "es";
        QTest::newRow("Italian") << "it";
        QTest::newRow("Japanese") << "ja";
        QTest::newRow("Korean") << "ko";
        QTest::newRow("Dutch") << "nl";
        QTest::newRow("Portuguese") << "pt";
        QTest::newRow("Romanian") << "ro";
        QTest::newRow("Chinese") << "zh";
    }
    void completeLanguagesHaveNoUnfinishedEntries()
    {
        QFETCH(QString, language);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString catalogue = work.filePath(QStringLiteral("main_%1.ts").arg(language));
        QVERIFY(QFile::copy(QStringLiteral(VISTREL_SOURCE_DIR "/res/i18n/main_%1.ts").arg(language), catalogue));
        QProcess lupdate;
        // Dropping obsolete entries keeps texts that left the sources from being counted as gaps.
        lupdate.start(QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/lupdate"),
                      {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                       QStringLiteral("-no-obsolete"), QStringLiteral("-I"),
                       QStringLiteral(VISTREL_SOURCE_DIR "/src/core"), QStringLiteral("-I"),
                       QStringLiteral(VISTREL_SOURCE_DIR "/src"), QStringLiteral(VISTREL_SOURCE_DIR "/src"),
                       QStringLiteral("-ts"), catalogue});
        // Also false when lupdate could not be started; errorString() then gives the reason.
        QVERIFY2(lupdate.waitForFinished(60000), qPrintable(lupdate.errorString()));
        QCOMPARE(lupdate.exitCode(), 0);
        QFile file(catalogue);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        // Both carry over between elements: a context name holds for its messages, and a source
        // precedes its translation.
        QString context;
        QString source;
        QStringList unfinished;
        int entries = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement()) {
                continue;
            }
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                ++entries;
                // Read before readElementText(), which moves the reader past this start element
                // and its attributes.
                const QString type = xml.attributes().value(QLatin1String("type")).toString();
                if (type == QLatin1String("unfinished") || xml.readElementText().isEmpty()) {
                    unfinished.append(context + QStringLiteral(": ") + source);
                }
            }
        }
        // Malformed XML ends the loop just like the end of the file does.
        QVERIFY(!xml.hasError());
        // Without entries the list of gaps would be empty and the test would pass for nothing.
        QVERIFY(entries > 0);
        QVERIFY2(unfinished.isEmpty(), qPrintable(QStringLiteral("\n") + unfinished.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
