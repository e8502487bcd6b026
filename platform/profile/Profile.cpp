/*
 * Reads and writes string values through one QSettings object, which the constructor chosen binds
 * to the user's own store or to an INI file.
 */
#include "platform/profile/Profile.h"

#include <QSettings>

namespace {

QString valueKey(const QString& section, const QString& key)
{
    // QSettings takes the slash as a group separator: section "View" and key "Zoom" give
    // "View/Zoom".
    return section + QLatin1Char('/') + key;
}

}  // namespace

Profile::Profile() : m_settings(std::make_unique<QSettings>(organization(), application()))
{ }

Profile::Profile(const QString& iniFile) : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{ }

Profile::~Profile() = default;

QString Profile::getString(const QString& section, const QString& key, const QString& fallback) const
{
    return m_settings->value(valueKey(section, key), fallback).toString();
}

bool Profile::writeString(const QString& section, const QString& key, const QString& value)
{
    m_settings->setValue(valueKey(section, key), value);
    // setValue may only change the copy in memory; sync writes it out, so the status below covers
    // the write.
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

const QString& Profile::organization()
{
    static const QString name = QStringLiteral("Sorane Lab");
    return name;
}

const QString& Profile::application()
{
    static const QString name = QStringLiteral("ぺるたん");
    return name;
}
