#include "platform/fonts/Fonts.h"

#include "platform/fonts/FallbackFace.h"

#include <QFont>

#include <array>
#include <mutex>

namespace fonts {
namespace {

struct Substitute {
    const QString& family;
    QString ipaFace;
};

const std::array<Substitute, 4>& substitutes()
{
    static const std::array<Substitute, 4> table{{
        {kMincho, QStringLiteral("IPAMincho")},
        {kPMincho, QStringLiteral("IPAPMincho")},
        {kGothic, QStringLiteral("IPAGothic")},
        {kPGothic, QStringLiteral("IPAPGothic")},
    }};
    return table;
}

}  // namespace

void registerSubstitutes()
{
    for (const Substitute& s : substitutes()) {
        QFont::insertSubstitution(s.family, s.ipaFace);
        // Forms name vertical faces with a leading "@"; a caller that keeps it gets the same face.
        QFont::insertSubstitution(QLatin1Char('@') + s.family, s.ipaFace);
    }
    static std::once_flag fallbackInstalled;
    std::call_once(fallbackInstalled, [] { installFallbackFace(kFallbackFace); });
}

QString substituteFor(const QString& family)
{
    for (const Substitute& s : substitutes()) {
        if (s.family == family)
            return s.ipaFace;
    }
    return family;
}

bool sizedByEm(const QString& face)
{
    const QString family = face.startsWith(QLatin1Char('@')) ? face.mid(1) : face;
    return substituteFor(family) != family;
}

}  // namespace fonts
