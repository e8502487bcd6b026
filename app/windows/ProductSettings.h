#pragma once

#include <QString>
#include <QUrl>

class Profile;

// The maker's addresses and notice, read from the profile's "Product" section; each value
// falls back to the one this build ships with.
struct ProductSettings {
    QString notice;
    QString mailAddress;
    QString homePage;
    // Scheme, host, optional port (80 when none is given) and the path of the maker's pages.
    QUrl baseAddress;

    static ProductSettings read(const Profile& profile);

    QUrl versionFileUrl() const;
    QUrl updateArchiveUrl() const;
    QUrl topPageUrl() const;

private:
    QUrl pageUrl(const QString& path) const;
};
