/*
 * Picks the program's language and installs its translation into the application. The stored
 * number wins; without one the system's language is looked up and stored, so later starts keep it.
 * Both lookups walk the same table and fall back to English.
 */
#include "platform/desktop/window/Translator.h"

#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>

namespace {

struct Language
{
    int number;
    const char* locale;
};

// libretro's language numbers for the languages the program offers.
constexpr Language languages[] = {{0, "en"}, {1, "ja"}, {2, "fr"},  {3, "es"},  {4, "de"},  {5, "it"},
                                  {6, "nl"}, {8, "pt"}, {10, "ko"}, {12, "zh"}, {17, "el"}, {36, "ro"}};

} // namespace

Translator* Translator::instance()
{
    static Translator translator;
    return &translator;
}

QString Translator::localeNameForLanguage(int language)
{
    for (const Language& entry : languages) {
        if (entry.number == language) {
            return QString::fromLatin1(entry.locale);
        }
    }
    return QStringLiteral("en");
}

int Translator::languageForLocale(const QLocale& locale)
{
    // The territory is dropped: "pt_BR" becomes "pt", which gives 8.
    const QString name = locale.name().section(QLatin1Char('_'), 0, 0);
    for (const Language& entry : languages) {
        if (name == QLatin1String(entry.locale)) {
            return entry.number;
        }
    }
    return 0;
}

void Translator::install()
{
    SettingsStore* settings = SettingsStore::instance();
    int language = 0;
    if (settings->contains(SettingsKeys::TESSIK_LANGUAGE)) {
        bool ok = false;
        language = settings->getString(SettingsKeys::TESSIK_LANGUAGE, SettingsKeys::DEFAULT_LANGUAGE).toInt(&ok);
        // A stored text that is not a number counts as English and is left as it is in the
        // settings.
        if (!ok) {
            language = 0;
        }
    } else {
        language = languageForLocale(QLocale::system());
        settings->setValue(SettingsKeys::TESSIK_LANGUAGE, QString::number(language));
    }

    const QLocale locale(localeNameForLanguage(language));
    QLocale::setDefault(locale);

    // Taken out before loading again, so a repeated install does not register the same object
    // twice.
    if (m_installed) {
        QCoreApplication::removeTranslator(this);
        m_installed = false;
    }
    // For French this finds main_fr in the resources. English may lack a catalogue without a
    // warning.
    if (load(locale, QStringLiteral("main"), QStringLiteral("_"), QStringLiteral(":/i18n/"))) {
        m_installed = QCoreApplication::installTranslator(this);
    } else if (locale.language() != QLocale::English) {
        qWarning() << "No translation for" << locale.name();
    }
}
