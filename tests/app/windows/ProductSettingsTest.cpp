/*
 * Checks that the product settings fall back to built-in values, and that a base address in the
 * profile changes the addresses derived from it but not the notice.
 */
#include "app/windows/ProductSettings.h"
#include "platform/profile/Profile.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The profile is read twice, first empty and then with one entry, so the first result serves as
// the measure for the second.
TEST(ProductSettings, ShippedValuesUnlessTheProfileNamesOthers)
{
    QTemporaryDir dir;
    Profile profile(dir.filePath(QStringLiteral("profile.ini")));
    const ProductSettings shipped = ProductSettings::read(profile);
    EXPECT_FALSE(shipped.notice.isEmpty());
    EXPECT_FALSE(shipped.mailAddress.isEmpty());
    EXPECT_TRUE(shipped.baseAddress.isValid());
    EXPECT_EQ(shipped.baseAddress.scheme(), QStringLiteral("http"));

    profile.writeString(QStringLiteral("Product"), QStringLiteral("Base Address"),
                        QStringLiteral("http://maker.test:8080/~user/"));
    const ProductSettings set = ProductSettings::read(profile);
    EXPECT_EQ(set.notice, shipped.notice);
    // The port and the "~user" path must survive: "2x/versioninfo.txt" is appended to the base and
    // does not replace its last part.
    EXPECT_EQ(set.versionFileUrl().toString(), QStringLiteral("http://maker.test:8080/~user/2x/versioninfo.txt"));
    EXPECT_EQ(set.updateArchiveUrl().toString(), QStringLiteral("http://maker.test:8080/~user/2x/pertn.lzh"));
    EXPECT_EQ(set.topPageUrl().toString(), QStringLiteral("http://maker.test:8080/~user/"));
}

}  // namespace
