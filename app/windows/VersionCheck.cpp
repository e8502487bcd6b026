/*
 * Fetches a version text over HTTP, compares it with the running version and shows the result with
 * a link. run drives the order: fetchLatestVersion, compare, then the dialog. A fetch without a
 * value means the connection failed and the user has already been told, so run stops there; an
 * empty string still goes on to the comparison.
 */
#include "app/windows/VersionCheck.h"

#include "app/data/TextToDecimal.h"
#include "app/data/TextToInt.h"
#include "app/resources/StringTable.h"
#include "app/windows/VersionCheckDlg.h"
#include "platform/inet/HttpRequest.h"
#include "platform/sjis/Sjis.h"
#include "platform/ui/UserInterface.h"

namespace {

constexpr int kStatusOk = 200;
constexpr int kDefaultPort = 80;
// The Content-Length text is taken up to this many bytes, and so is the body.
constexpr qsizetype kMaxBytes = 1000;
constexpr int kConnectFailedMessage = 910;

}  // namespace

VersionCheck::VersionCheck(const ProductSettings& settings, QWidget* owner) : m_settings(settings), m_owner(owner)
{ }

std::optional<QString> VersionCheck::fetchLatestVersion() const
{
    const QUrl address = m_settings.versionFileUrl();
    QUrl url = address;
    // A port named in the address is kept and 80 fills in when there is none; the failure message
    // shows the address without that addition.
    url.setPort(url.port(kDefaultPort));

    inet::HttpRequest request("pertn", m_owner);
    request.addHeader("Pragma", "no-cache");
    request.addHeader("Cache-Control", "no-cache");
    if (!request.send(url)) {
        ui::message(loadString(kConnectFailedMessage).arg(address.toString()), ui::Buttons::Ok, ui::Icon::Warning,
                    m_owner);
        return std::nullopt;
    }
    const int length = textToInt(request.header("Content-Length", kMaxBytes));
    if (length <= 0 || request.status() != kStatusOk)
        return QString();
    // A declared length of 12 reads up to 12 bytes, one of 5000 only up to 1000.
    return sjis::toUnicode(request.read(std::min<qsizetype>(length, kMaxBytes)));
}

VersionCheck::Outcome VersionCheck::compare(const QString& current, const QString& latest) const
{
    // Strictly less, so an equal or newer running version gets the up-to-date answer.
    if (textToDecimal(current) < textToDecimal(latest)) {
        // Both texts go in with one arg call, so a "%2" inside the first is not taken for a
        // placeholder.
        return {QStringLiteral("サーバに新しいバージョンのプログラムがあります。\n"
                               "以下のURLより最新版を取得してアップデートしてください。\n"
                               "(現在:Ver.%1 , 最新:Ver.%2)")
                    .arg(current, latest),
                m_settings.updateArchiveUrl().toString()};
    }
    return {QStringLiteral("現在お使いのプログラムは最新です。(Ver.%1)\n").arg(current),
            m_settings.topPageUrl().toString()};
}

void VersionCheck::run(const QString& current)
{
    ui::WaitCursor wait;
    const std::optional<QString> latest = fetchLatestVersion();
    // Put back before exec, which blocks until the user closes the window.
    wait.restore();
    if (!latest)
        return;
    const Outcome outcome = compare(current, *latest);
    CVersionCheckDlg dialog(m_owner);
    dialog.SetMessage(outcome.message);
    dialog.SetURL(outcome.url);
    dialog.exec();
}
