/*
 * Builds small print forms for the bridge tests: a form is written as source text, compiled in
 * memory and saved under the name a test asks for. Page n has room for n runners, so a form of 11
 * pages has none for a twelfth. The layout and the list of names draw on the same tables, which
 * keeps the two in step.
 */
#include "tests/bridge/TestForm.h"

#include "tools/mfmc/FormCompiler.h"

#include <QDir>
#include <QFile>

namespace testform {
namespace {

const char* const kHeadings[] = {"Date", "RaceNumber", "Hondai", "Jyoken", "StartTime", "Kaime"};
const char* const kUmaFields[] = {"UmaName", "Kinryo", "JockyName", "TrainerName", "BanusiName", "Titi", "Haha",
                                  "Keiro",   "Seirei", "Honsyokin", "Tyakukaisu",  "Tyosei",     "Hyoka"};
const char* const kKakoFields[] = {"KakoDate", "KakoJyo", "KakoTyaku", "KakoTime", "KakoSisu"};
// Suffixes of the variants of a ranked field; the empty one is the plain name.
const char* const kRanks[] = {"", "G", "B", "R"};

// A4 landscape in twips; each runner is a column of small cells.
constexpr int kLeft = 300;
constexpr int kTop = 300;
// Twelve columns fit the sheet: the last starts at 300 + 11 * 1350 = 15150 and its cells end at
// 16470 of 16838.
constexpr int kColumnWidth = 1350;
// A runner has 16 + 40 = 56 names, so the lowest cell ends at 300 + 57 * 180 = 10560 of 11906.
constexpr int kRowHeight = 180;

QStringList ranked(const QString& name)
{
    QStringList names;
    for (const char* rank : kRanks)
        names << name + QLatin1String(rank);
    return names;
}

// The rank letter follows the numbers: runner 3, run 2 gives KakoSisu32, KakoSisu32G, KakoSisu32B
// and KakoSisu32R.
QStringList runnerNames(int runner)
{
    const QString n = QString::number(runner);
    QStringList names;
    for (const char* field : kUmaFields) {
        const QString name = QLatin1String(field) + n;
        names << (QLatin1String(field) == QLatin1String("Tyosei") ? ranked(name) : QStringList{name});
    }
    for (const char* field : kKakoFields)
        for (int k = 1; k <= 5; ++k) {
            const QString name = QLatin1String(field) + n + QString::number(k);
            names << (QLatin1String(field) == QLatin1String("KakoSisu") ? ranked(name) : QStringList{name});
        }
    return names;
}

QString dataField(const QString& name, int x, int y, int width)
{
    return QStringLiteral("data x=%1 y=%2 width=%3 height=%4 font=1 size=50 widthPercent=100 lineSpacing=128 "
                          "charSpacing=128 lineMode=2 definition=\"%5\\t%6\"\n")
        .arg(x)
        .arg(y)
        .arg(width)
        .arg(kRowHeight)
        .arg(name, QString(40, QLatin1Char('&')));
}

}  // namespace

QStringList fieldNames(int runners)
{
    QStringList names;
    for (const char* heading : kHeadings)
        names << QLatin1String(heading);
    for (int runner = 1; runner <= runners; ++runner)
        names << runnerNames(runner);
    return names;
}

// The name left out must match exactly, so the other variants of a ranked field stay.
QString source(int pages, const QString& leftOut)
{
    QString text = QStringLiteral("form title1=\"bridge\" colorMode=1\n"
                                  "font number=1 trueType=1 name=\"ＭＳ ゴシック\" charSet=128\n");
    for (int page = 1; page <= pages; ++page) {
        text += QStringLiteral("page key=\"P%1\" paper=5 orientation=2 width=16838 height=11906\n").arg(page);
        for (int h = 0; h < int(std::size(kHeadings)); ++h)
            if (leftOut != QLatin1String(kHeadings[h]))
                text += dataField(QLatin1String(kHeadings[h]), kLeft + h * 2700, kTop, 2600);
        for (int runner = 1; runner <= page; ++runner) {
            const QStringList names = runnerNames(runner);
            // Row 0 is the headings' line, hence row + 1; a name left out keeps its row, so the
            // cells below don't move.
            for (int row = 0; row < names.size(); ++row)
                if (names[row] != leftOut)
                    text += dataField(names[row], kLeft + (runner - 1) * kColumnWidth, kTop + (row + 1) * kRowHeight,
                                      kColumnWidth - 30);
        }
    }
    return text;
}

bool write(const QString& folder, const QString& name, int pages, const QString& leftOut)
{
    const MfmCompileResult compiled = compileForm(source(pages, leftOut));
    QFile file(QDir(folder).filePath(name));
    // A source that fails to compile stops here before the file is opened; a short write also
    // gives false.
    return compiled.error.isEmpty() && file.open(QIODevice::WriteOnly)
        && file.write(compiled.bytes) == compiled.bytes.size();
}

// Matches by prefix, so it holds for every runner and run number.
bool shippedFormLeavesOut(const QString& name)
{
    return name.startsWith(QLatin1String("KakoDate")) || name.startsWith(QLatin1String("KakoJyo"))
        || name.startsWith(QLatin1String("KakoTime"));
}

}  // namespace testform
