/*
 * Takes the mobile address from the first source that is not empty, environment before profile
 * before built-in default, and strips slashes at its end so that callers can append "/page"
 * themselves.
 */
#include "app/output/MobileBaseUrl.h"

#include "platform/profile/Profile.h"

namespace {

const QString kDefault = QStringLiteral("http://m.sorane-lab.example/keiba");

QString withoutTrailingSlash(QString url)
{
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

}  // namespace

QString MobileBaseUrl(const Profile& profile)
{
    const QString fromEnvironment = qEnvironmentVariable("PERTN_MOBILE_BASE_URL");
    if (!fromEnvironment.isEmpty())
        return withoutTrailingSlash(fromEnvironment);
    const QString stored = profile.getString(Profile::application(), QStringLiteral("MobileBaseUrl"));
    if (!stored.isEmpty())
        return withoutTrailingSlash(stored);
    // Returned as it stands, so kDefault must not end in a slash.
    return kDefault;
}
