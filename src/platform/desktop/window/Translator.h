#pragma once

#include <QString>
#include <QTranslator>

// The application's translation. The stored language is a libretro language number (the core gets the same value).
class Translator : public QTranslator
{
    Q_OBJECT

public:
    static Translator* instance();

    void install();

    // The locale name ("en", "ja", ...) of a libretro language number; "en" for a number without a translation.
    static QString localeNameForLanguage(int language);
    // The libretro language number of a locale's language; 0 (English) when the program has no such language.
    static int languageForLocale(const QLocale& locale);

private:
    Translator() = default;

    bool m_installed = false;
};
