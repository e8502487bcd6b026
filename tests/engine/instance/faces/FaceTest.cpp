// The engine resolves the forms' faces itself: this binary's host registers no substitutes, so
// the faces below resolve to the IPA faces only because creating an instance registered them.
#include "engine/include/mlreport.h"

#include <QFont>
#include <QFontInfo>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

TEST(EngineFaces, FirstInstanceMakesTheFormFacesResolve)
{
    const int32_t handle = mlCreate(ML_KIND_PRINTER, 0, 0, 0, 0, 0, nullptr);
    ASSERT_GT(handle, 0);
    const struct {
        QString face;
        QString family;
    } cases[] = {
        {QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho")},
        {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")},
        {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("ＭＳ 細明朝"), QStringLiteral("IPAMincho")},
    };
    for (const auto& c : cases) {
        const QFont font(c.face, 10);
        EXPECT_EQ(QFontInfo(font).family(), c.family) << c.face.toStdString();
        EXPECT_TRUE(QRawFont::fromFont(font).supportsCharacter(u'漢')) << c.face.toStdString();
    }
    EXPECT_EQ(mlClose(handle), 0);
}

}  // namespace
