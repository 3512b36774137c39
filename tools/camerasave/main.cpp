/*
 * Turns one command-line path into a blank camera save, returning 2 for a wrong argument count and
 * 1 for a failed write.
 */
#include "CameraSaveGenerator.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

// Writes the blank camera save compiled into the program: vistrel_camerasave <output file>
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    QTextStream err(stderr);
    if (arguments.size() != 2) {
        err << "usage: vistrel_camerasave <output file>\n";
        return 2;
    }
    QSaveFile file(arguments.at(1));
    const QByteArray save = CameraSaveGenerator::blankSave();
    // QSaveFile replaces the target only in commit, so a failure before it leaves an existing file
    // as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(save) != save.size() || !file.commit()) {
        err << "cannot write " << arguments.at(1) << ": " << file.errorString() << "\n";
        return 1;
    }
    return 0;
}
