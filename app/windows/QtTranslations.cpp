/*
 * Installs Qt's Japanese catalogue on construction and removes it on destruction, but only if both
 * loading and installing succeeded.
 */
#include "app/windows/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

QtJapaneseTranslations::QtJapaneseTranslations()
{
    m_loaded = m_translator.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(&m_translator);
}

QtJapaneseTranslations::~QtJapaneseTranslations()
{
    if (m_loaded)
        QCoreApplication::removeTranslator(&m_translator);
}
