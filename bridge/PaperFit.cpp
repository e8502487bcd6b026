#include "bridge/PaperFit.h"

#include "platform/spooler/SettingsOptions.h"

#include <QString>

#include <algorithm>
#include <cstdlib>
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

// A size within a millimetre of another: queues name their papers by their own measures
// (cups-pdf's B4 is custom_256.47x363.01mm).
constexpr int kTolerance = 100;

bool near(int a, int b)
{
    return std::abs(a - b) <= kTolerance;
}

// Whether a queue's media take a paper: one of that size, either way round, or a custom size range
// (custom_min_..., custom_max_...) that holds it.
bool takes(const QByteArrayList& media, int paper)
{
    if (media.isEmpty())
        return true;
    const std::optional<spooler::MediaSize> wanted = spooler::sizeOfPaper(paper);
    if (!wanted)
        return false;
    const int shortSide = std::min(wanted->width, wanted->length);
    const int longSide = std::max(wanted->width, wanted->length);
    std::optional<spooler::MediaSize> smallest;
    std::optional<spooler::MediaSize> largest;
    for (const QByteArray& name : media) {
        const std::optional<spooler::MediaSize> size = spooler::sizeOfMedia(name);
        if (!size)
            continue;
        if (name.startsWith("custom_min_"))
            smallest = size;
        else if (name.startsWith("custom_max_"))
            largest = size;
        else if (near(std::min(size->width, size->length), shortSide)
                 && near(std::max(size->width, size->length), longSide))
            return true;
    }
    return smallest && largest && smallest->width <= shortSide && smallest->length <= longSide
        && largest->width >= shortSide && largest->length >= longSide;
}

QByteArrayList namedOnly(QByteArrayList media)
{
    media.removeIf(
        [](const QByteArray& name) { return name.startsWith("custom_min_") || name.startsWith("custom_max_"); });
    return media;
}

long long area(int paper)
{
    const std::optional<spooler::MediaSize> size = spooler::sizeOfPaper(paper);
    return size ? static_cast<long long>(size->width) * size->length : 0;
}

}  // namespace

std::optional<int> choosePaper(int formPaper, int wanted, const QByteArrayList& media, const QByteArray& defaultMedia)
{
    if (wanted > 0)
        return takes(media, wanted) ? std::optional(wanted) : std::nullopt;
    if (takes(media, formPaper))
        return formPaper;
    // Size ranges say what a queue could take, not what is loaded: only named papers count here.
    const QByteArrayList named = namedOnly(media);
    for (const int paper : kUsualPapers) {
        if (!defaultMedia.isEmpty() && takes({defaultMedia}, paper) && takes(named, paper))
            return paper;
    }
    std::optional<int> largest;
    for (const int paper : kUsualPapers) {
        if (!named.isEmpty() && takes(named, paper) && (!largest || area(paper) > area(*largest)))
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
