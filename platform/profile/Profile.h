#pragma once

#include <QString>

#include <memory>

class QSettings;

// The per-user profile: organisation "Sorane Lab", application "ぺるたん".
// On Windows this is HKEY_CURRENT_USER\Software\Sorane Lab\ぺるたん; values live in sections.
class Profile {
public:
    // The user's own profile.
    Profile();
    // A profile kept in an INI file of its own (tests, portable installs).
    explicit Profile(const QString& iniFile);
    ~Profile();
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    QString getString(const QString& section, const QString& key, const QString& fallback = {}) const;
    // False when the value could not be written.
    bool writeString(const QString& section, const QString& key, const QString& value);

    static const QString& organization();
    static const QString& application();

private:
    std::unique_ptr<QSettings> m_settings;
};
