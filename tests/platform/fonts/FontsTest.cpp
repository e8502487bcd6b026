#include "platform/fonts/Fonts.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

// The face a request of this name is drawn with, and whether that face itself has the glyphs of
// "漢字" (the raw font is the face alone, without Qt's per-glyph fallback).
struct Resolved {
    QString family;
    bool hasKanji = false;
};

Resolved resolve(const QString& face)
{
    const QFont font(face, 12);
    const QRawFont raw = QRawFont::fromFont(font);
    return {QFontInfo(font).family(),
            raw.supportsCharacter(u'漢') && raw.supportsCharacter(u'字') && QFontMetrics(font).inFontUcs4(U'漢')};
}

TEST(Fonts, FormFacesResolveToTheInstalledIpaFaces)
{
    const struct {
        QString face;
        QString family;
    } cases[] = {
        {fonts::kMincho, QStringLiteral("IPAMincho")},
        {fonts::kPMincho, QStringLiteral("IPAPMincho")},
        {fonts::kGothic, QStringLiteral("IPAGothic")},
        {fonts::kPGothic, QStringLiteral("IPAPGothic")},
        {QStringLiteral("@ＭＳ 明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("@ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")},
        // Not installed and without a substitute: the mincho face, never the system's Latin default.
        {QStringLiteral("ＭＳ 細明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("HG正楷書体-PRO"), QStringLiteral("IPAMincho")},
        // An installed face stays itself.
        {QStringLiteral("IPAGothic"), QStringLiteral("IPAGothic")},
    };
    for (const auto& c : cases) {
        const Resolved resolved = resolve(c.face);
        EXPECT_EQ(resolved.family, c.family) << c.face.toStdString();
        EXPECT_TRUE(resolved.hasKanji) << c.face.toStdString();
    }
}

TEST(Fonts, GenericFamiliesKeepTheSystemFaces)
{
    // The fallback is for named faces; the windows' generic families stay as the system sets them.
    for (const QString& generic : {QStringLiteral("monospace"), QStringLiteral("serif"), QStringLiteral("Sans Serif")})
        EXPECT_NE(QFontInfo(QFont(generic)).family(), fonts::kFallbackFace) << generic.toStdString();
}

TEST(Fonts, SubstituteForNamesTheIpaFace)
{
    EXPECT_EQ(fonts::substituteFor(fonts::kPMincho), QStringLiteral("IPAPMincho"));
    EXPECT_EQ(fonts::substituteFor(fonts::kGothic), QStringLiteral("IPAGothic"));
    EXPECT_EQ(fonts::substituteFor(QStringLiteral("ＭＳ 細明朝")), QStringLiteral("ＭＳ 細明朝"));
}

}  // namespace
