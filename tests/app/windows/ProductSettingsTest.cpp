#include "app/windows/ProductSettings.h"
#include "platform/profile/Profile.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ProductSettings, ShippedValuesUnlessTheProfileNamesOthers)
{
    QTemporaryDir dir;
    Profile profile(dir.filePath(QStringLiteral("profile.ini")));
    const ProductSettings shipped = ProductSettings::Read(profile);
    EXPECT_FALSE(shipped.notice.isEmpty());
    EXPECT_FALSE(shipped.mailAddress.isEmpty());
    EXPECT_TRUE(shipped.baseAddress.isValid());
    EXPECT_EQ(shipped.baseAddress.scheme(), QStringLiteral("http"));

    profile.writeString(QStringLiteral("Product"), QStringLiteral("Base Address"),
                        QStringLiteral("http://maker.test:8080/~user/"));
    const ProductSettings set = ProductSettings::Read(profile);
    EXPECT_EQ(set.notice, shipped.notice);
    EXPECT_EQ(set.VersionFileUrl().toString(), QStringLiteral("http://maker.test:8080/~user/2x/versioninfo.txt"));
    EXPECT_EQ(set.UpdateArchiveUrl().toString(), QStringLiteral("http://maker.test:8080/~user/2x/pertn.lzh"));
    EXPECT_EQ(set.TopPageUrl().toString(), QStringLiteral("http://maker.test:8080/~user/"));
}

}  // namespace
