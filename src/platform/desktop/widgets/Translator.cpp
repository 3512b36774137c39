#include "platform/desktop/widgets/Translator.h"

#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/util.h"

#include <QCoreApplication>
#include <QDebug>

#include <algorithm>

Translator* Translator::instance()
{
    static Translator translator;
    return &translator;
}

void Translator::install()
{
    SettingsStore* settings = SettingsStore::instance();
    QLocale locale;
    if (settings->contains(SettingsKeys::TESSIK_LANGUAGE)) {
        const int language = settings->getInt(SettingsKeys::TESSIK_LANGUAGE, 0);
        locale = util::languageToLocale(unsigned(std::max(language, 0)));
        qInfo() << "Using saved locale preference:" << locale.name();
    } else {
        locale = QLocale(QLocale::system().language(), QLocale::AnyScript, QLocale::AnyTerritory);
        // Stored as text like every other "vistrel_option:" value.
        settings->setValue(SettingsKeys::TESSIK_LANGUAGE, QString::number(util::localeToLanguage(locale)));
        qInfo() << "Using system locale:" << locale.name();
    }
    if (locale == m_lastLocale) {
        qInfo() << "Locale is the same as the last one, skipping installation";
        return;
    }
    QLocale::setDefault(locale);
    qInfo() << "Selecting locale:" << locale;
    // load() empties the translator first (telling the widgets when it is installed), so a language without a
    // file falls back to the source texts.
    if (load(locale, QStringLiteral("main"), QStringLiteral("_"), QStringLiteral(":/i18n/"))) {
        qInfo() << "Loading translations for" << locale;
        // Installing twice would list the translator twice.
        QCoreApplication::removeTranslator(this);
        const bool installed = QCoreApplication::installTranslator(this);
        qInfo() << "Result from loading translations:" << installed;
    }
    m_lastLocale = locale;
}
