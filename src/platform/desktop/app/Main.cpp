/*
 * Builds a QApplication and returns 0 without running an event loop.
 */
#include <QApplication>

int qMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    return 0;
}
