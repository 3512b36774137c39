#pragma once

#include <QLocale>
#include <QTranslator>

// The application's translation. The stored language is a libretro language number (the core gets the same value);
// without one, the system's language is stored on the first start.
class Translator : public QTranslator
{
    Q_OBJECT

public:
    static Translator* instance();
    void install();

private:
    Translator() = default;

    QLocale m_lastLocale = QLocale(QString());
};
