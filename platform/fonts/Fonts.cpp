#include "platform/fonts/Fonts.h"

#include <QFont>

#include <array>
#include <utility>

namespace fonts {
namespace {

struct Substitute {
    const QString& family;
    QString ipaFace;
};

const std::array<Substitute, 3>& substitutes()
{
    static const std::array<Substitute, 3> table{{
        {kMincho, QStringLiteral("IPAMincho")},
        {kGothic, QStringLiteral("IPAGothic")},
        {kPGothic, QStringLiteral("IPAPGothic")},
    }};
    return table;
}

}  // namespace

void registerSubstitutes()
{
    for (const Substitute& s : substitutes())
        QFont::insertSubstitution(s.family, s.ipaFace);
}

QString substituteFor(const QString& family)
{
    for (const Substitute& s : substitutes()) {
        if (s.family == family)
            return s.ipaFace;
    }
    return family;
}

}  // namespace fonts
