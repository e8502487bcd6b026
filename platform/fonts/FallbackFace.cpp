#include "platform/fonts/FallbackFace.h"

#include <fontconfig/fontconfig.h>

#include <QByteArray>

#include <array>
#include <memory>

namespace fonts {
namespace {

// Qt asks the font configuration for the faces to try when a requested face is not installed.
// A rule ahead of the system's rules adds `face` right after the requested face, weakly bound,
// so a real alias of the requested face (a metric-compatible one, say) still wins, but the
// system's default faces, which the system's rules append later, come after it.
constexpr std::array kGenericFamilies = {"sans-serif", "serif",     "monospace", "sans", "mono",     "cursive",
                                         "fantasy",    "system-ui", "emoji",     "math", "fangsong", "Sans Serif"};

QByteArray fallbackRule(const QString& face)
{
    QByteArray rule = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                      "<fontconfig><match target=\"pattern\">\n";
    for (const char* generic : kGenericFamilies)
        rule += QByteArray("<test qual=\"first\" name=\"family\" compare=\"not_eq\"><string>") + generic
            + "</string></test>\n";
    rule += "<edit name=\"family\" mode=\"append\" binding=\"weak\"><string>" + face.toHtmlEscaped().toUtf8()
        + "</string></edit>\n</match></fontconfig>\n";
    return rule;
}

struct ConfigRelease {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

}  // namespace

bool installFallbackFace(const QString& face)
{
    const std::unique_ptr<FcConfig, ConfigRelease> config(FcConfigCreate());
    if (!config)
        return false;
    const QByteArray rule = fallbackRule(face);
    // The rule first, then the system's configuration, as the current one would load it.
    return FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8*>(rule.constData()), FcTrue)
        && FcConfigParseAndLoad(config.get(), nullptr, FcTrue) && FcConfigBuildFonts(config.get())
        && FcConfigSetCurrent(config.get());
}

}  // namespace fonts
