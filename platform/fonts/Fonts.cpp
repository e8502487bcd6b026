#include "platform/fonts/Fonts.h"

#include "platform/fonts/FallbackFace.h"

#include <QCoreApplication>
#include <QFont>
#include <QVariant>

#include <array>
#include <mutex>

namespace fonts {
namespace {

struct Substitute {
    // Refers to the namespace-level constants, which the table relies on to outlive it.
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

// The application's note of the fallback face installed in the process's font configuration:
// each library that links this code has a flag of its own, and parsing the system's
// configuration again takes milliseconds.
constexpr char kInstalledFallback[] = "fonts.installedFallbackFace";

void installFallbackOnce()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application && application->property(kInstalledFallback).toString() == kFallbackFace)
        return;
    if (installFallbackFace(kFallbackFace) && application)
        application->setProperty(kInstalledFallback, kFallbackFace);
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
    std::call_once(fallbackInstalled, installFallbackOnce);
}

QString substituteFor(const QString& family)
{
    for (const Substitute& s : substitutes()) {
        // Only the exact name matches, so one with a leading "@" comes back unchanged.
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
