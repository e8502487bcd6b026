#include "app/windows/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

CQtJapaneseTranslations::CQtJapaneseTranslations()
{
    m_loaded = m_translator.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(&m_translator);
}

CQtJapaneseTranslations::~CQtJapaneseTranslations()
{
    if (m_loaded)
        QCoreApplication::removeTranslator(&m_translator);
}
