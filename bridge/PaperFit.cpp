#include "bridge/PaperFit.h"

#include "platform/spooler/SettingsOptions.h"

#include <QString>

#include <algorithm>
#include <utility>

namespace paperfit {
namespace {

struct NamedPaper {
    int code;
    const char* name;
};
constexpr NamedPaper kChoices[] = {{kA4, "A4"}, {kB4, "B4"}, {kA3, "A3"}};

// Papers a page may be moved to when its own is not taken: the usual sizes of home and office
// printers (A3, B4, A4, B5, A5, Letter, Legal).
constexpr int kUsualPapers[] = {kA3, kB4, kA4, 13, 11, 1, 5};

bool takes(const QByteArrayList& media, int paper)
{
    const QByteArray name = spooler::mediaOfPaper(paper);
    return media.isEmpty() || (!name.isEmpty() && media.contains(name));
}

long long area(int paper)
{
    const std::optional<spooler::MediaSize> size = spooler::sizeOfPaper(paper);
    return size ? static_cast<long long>(size->width) * size->length : 0;
}

}  // namespace

std::optional<int> choosePaper(int formPaper, int wanted, const QByteArrayList& media)
{
    if (wanted > 0)
        return takes(media, wanted) ? std::optional(wanted) : std::nullopt;
    if (takes(media, formPaper))
        return formPaper;
    std::optional<int> largest;
    for (const int paper : kUsualPapers) {
        if (takes(media, paper) && (!largest || area(paper) > area(*largest)))
            largest = paper;
    }
    return largest.value_or(formPaper);
}

PageFit fit(int paper, int formPaper, int orientation, int width, int height)
{
    PageFit placed{paper};
    const std::optional<spooler::MediaSize> size = spooler::sizeOfPaper(paper);
    if (paper == formPaper || !size || width <= 0 || height <= 0)
        return placed;
    // The paper turned as the page is; the page in hundredths of a millimetre.
    const bool landscape = orientation == 2;
    const long long paperWidth = landscape ? std::max(size->width, size->length) : std::min(size->width, size->length);
    const long long paperHeight = landscape ? std::min(size->width, size->length) : std::max(size->width, size->length);
    const long long pageWidth = landscape ? std::max(width, height) * 10LL : std::min(width, height) * 10LL;
    const long long pageHeight = landscape ? std::min(width, height) * 10LL : std::max(width, height) * 10LL;
    // Whole percents, rounded down so that the page never exceeds the paper.
    placed.scale = int(std::min(paperWidth * 100 / pageWidth, paperHeight * 100 / pageHeight));
    placed.scale = std::clamp(placed.scale, 1, 1000);
    placed.offsetX = int((paperWidth - pageWidth * placed.scale / 100) / 2);
    placed.offsetY = int((paperHeight - pageHeight * placed.scale / 100) / 2);
    return placed;
}

QString paperName(int paper)
{
    const auto found = std::find_if(std::begin(kChoices), std::end(kChoices),
                                    [&](const NamedPaper& p) { return p.code == paper; });
    return found == std::end(kChoices) ? QString() : QString::fromLatin1(found->name);
}

int paperOfName(const QString& name)
{
    const auto found = std::find_if(std::begin(kChoices), std::end(kChoices), [&](const NamedPaper& p) {
        return name.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0;
    });
    return found == std::end(kChoices) ? 0 : found->code;
}

}  // namespace paperfit
