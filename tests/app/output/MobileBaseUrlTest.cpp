/*
 * Checks where the mobile base URL comes from: the environment variable wins over the profile
 * entry, which wins over the built-in default, and trailing slashes are cut from either setting.
 */
#include "app/output/MobileBaseUrl.h"

#include "platform/profile/Profile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(MobileBaseUrl, TheEnvironmentThenTheProfileThenOurDefault)
{
    QTemporaryDir dir;
    Profile profile(dir.filePath(QStringLiteral("profile.ini")));
    // Put aside and cleared first, since a variable set outside would hide the two lower sources.
    const QByteArray saved = qgetenv("PERTN_MOBILE_BASE_URL");
    qunsetenv("PERTN_MOBILE_BASE_URL");
    EXPECT_EQ(MobileBaseUrl(profile), QStringLiteral("http://m.sorane-lab.example/keiba"));  // a reserved domain
    profile.writeString(Profile::application(), QStringLiteral("MobileBaseUrl"),
                        QStringLiteral("http://m.example.jp/k//"));
    EXPECT_EQ(MobileBaseUrl(profile), QStringLiteral("http://m.example.jp/k"));
    qputenv("PERTN_MOBILE_BASE_URL", "http://env.example/m/");
    EXPECT_EQ(MobileBaseUrl(profile), QStringLiteral("http://env.example/m"));
    if (saved.isEmpty())
        qunsetenv("PERTN_MOBILE_BASE_URL");
    else
        qputenv("PERTN_MOBILE_BASE_URL", saved);
}

}  // namespace
