/*
 * Reads the product's texts and addresses from the profile, with built-in values as fallback, and
 * derives the page addresses from the base address. The page functions differ only in the path
 * they pass to pageUrl.
 */
#include "app/windows/ProductSettings.h"

#include "platform/profile/Profile.h"

namespace {

const QString kSection = QStringLiteral("Product");

struct Setting {
    const char* key;
    const char16_t* shipped;
};

constexpr Setting kNotice{"Notice", u"Copyright (C) Sorane Lab. All rights reserved."};
constexpr Setting kMailAddress{"Mail Address", u"pertn@sorane-lab.example"};
constexpr Setting kHomePage{"Home Page", u"http://sorane-lab.example/"};
constexpr Setting kBaseAddress{"Base Address", u"http://sorane-lab.example/pertn"};

QString readSetting(const Profile& profile, const Setting& setting)
{
    const QString value = profile.getString(kSection, QString::fromLatin1(setting.key));
    // A key that is present but blank also gets the shipped value, so a setting cannot be emptied
    // through the profile.
    return value.isEmpty() ? QString::fromUtf16(setting.shipped) : value;
}

}  // namespace

ProductSettings ProductSettings::read(const Profile& profile)
{
    return {readSetting(profile, kNotice), readSetting(profile, kMailAddress), readSetting(profile, kHomePage),
            QUrl(readSetting(profile, kBaseAddress))};
}

QUrl ProductSettings::pageUrl(const QString& path) const
{
    QUrl url = baseAddress;
    QString base = url.path();
    // The paths passed in begin with a slash, so one at the end of the base must go: "/pertn/" and
    // "/pertn" both give "/pertn/2x/pertn.lzh". Scheme, host and port stay those of the base.
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    url.setPath(base + path);
    return url;
}

QUrl ProductSettings::versionFileUrl() const
{
    return pageUrl(QStringLiteral("/2x/versioninfo.txt"));
}

QUrl ProductSettings::updateArchiveUrl() const
{
    return pageUrl(QStringLiteral("/2x/pertn.lzh"));
}

QUrl ProductSettings::topPageUrl() const
{
    return pageUrl(QStringLiteral("/"));
}
