// Writes the test bench's homebrew cartridge images to a folder and prints what the game database needs of each
// (MD5, size, system ids and the seven lookup bytes), so that res/data/gamedb.sql can be kept in step.
#include "romgen/RomGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);

    const QString folder = args.size() > 1 ? args.at(1) : QString();
    if (!folder.isEmpty() && !QDir().mkpath(folder)) {
        fprintf(stderr, "romgen: cannot create %s\n", qPrintable(folder));
        return 1;
    }

    for (RomGenerator::Kind kind : RomGenerator::allKinds()) {
        const QByteArray image = RomGenerator::generate(kind);
        const QByteArray lookup = RomGenerator::lookupBytes(image, RomGenerator::platformOf(kind));
        QStringList bytes;
        for (char b : lookup) {
            bytes.append(QString::number(static_cast<uint8_t>(b)));
        }
        QStringList ids;
        for (int id : RomGenerator::systemIds(kind)) {
            ids.append(QString::number(id));
        }
        const QString name = RomGenerator::title(kind).toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
        out << name << '.' << RomGenerator::fileSuffix(kind) << " md5=" << RomGenerator::md5(image)
            << " size=" << image.size() << " systems=" << ids.join(QLatin1Char(','))
            << " bytes=" << bytes.join(QStringLiteral(", ")) << '\n';
        if (!folder.isEmpty()) {
            QFile file(QDir(folder).filePath(name + QLatin1Char('.') + RomGenerator::fileSuffix(kind)));
            if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size()) {
                fprintf(stderr, "romgen: cannot write %s\n", qPrintable(file.fileName()));
                return 1;
            }
        }
    }
    return 0;
}
