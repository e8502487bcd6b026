/*
 * Reads the standard times from a text table and looks them up by track, distance and course. load
 * goes line by line: a TURF or DART label chooses the array, and readRow stores the cells of the
 * rows below it. Reading and lookup share indexOf, so both place a time at the same element.
 */
#include "app/figures/KijyunTime.h"

#include "app/data/CodeTables.h"
#include "app/data/TextLine.h"
#include "app/data/TextToInt.h"
#include "app/resources/StringTable.h"
#include "platform/ui/UserInterface.h"

#include <QFile>

namespace {

constexpr int kMinKyori = 1000;

bool isTime(QByteArrayView cell)
{
    if (cell.size() != 4)
        return false;
    for (char c : cell) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

}  // namespace

int CKijyunTime::indexOf(int kyori, int jyoCode)
{
    if (kyori < kMinKyori || jyoCode < 1 || jyoCode > kCourses)
        return -1;
    // Integer division puts 1150 m in the row of 1100 m. 1600 m on course 5 is row 6, element 64.
    const int row = kyori / 100 - kMinKyori / 100;
    if (row >= kRows)
        return -1;
    return row * kCourses + (jyoCode - 1);
}

void CKijyunTime::readRow(const QByteArray& line, Times& times)
{
    qsizetype comma = line.indexOf(',');
    const int kyori = textToInt(QByteArrayView(line).first(comma < 0 ? line.size() : comma));
    for (int jyo = 1; jyo <= kCourses && comma >= 0; ++jyo) {
        const qsizetype start = comma + 1;
        comma = line.indexOf(',', start);
        const QByteArrayView cell = QByteArrayView(line).sliced(start, (comma < 0 ? line.size() : comma) - start);
        const int index = indexOf(kyori, jyo);
        if (index < 0 || !isTime(cell))
            continue;  // outside the table, empty, "*" or not a time: the element keeps its value
        // Minute, two digits of seconds, tenth: "1345" becomes 600 + 345 = 945 tenths.
        times[index] = (cell[0] - '0') * 600 + textToInt(cell.sliced(1));
    }
}

bool CKijyunTime::load(QIODevice& device)
{
    m_turf.fill(0);
    m_dirt.fill(0);
    QByteArray label;
    bool afterHeader = false;
    while (!device.atEnd()) {
        const QByteArray line = readTextLine(device);
        // The line right after a label goes to readRow whatever it starts with.
        if (!afterHeader && line.startsWith("END"))
            break;
        if (!afterHeader && (line.startsWith("TURF") || line.startsWith("DART"))) {
            const qsizetype comma = line.indexOf(',');
            label = comma < 0 ? line : line.first(comma);
            afterHeader = true;
            continue;
        }
        afterHeader = false;
        // Rows before the first label also go to the dirt array.
        readRow(line, label == "TURF" ? m_turf : m_dirt);
    }
    if (const auto* file = qobject_cast<QFileDevice*>(&device))
        return file->error() == QFileDevice::NoError;
    return true;
}

bool CKijyunTime::LoadKijyunTime(const QString& path)
{
    QFile file(path);
    // load clears the arrays only after a successful open, so a failed open keeps the earlier
    // times.
    if (!file.open(QIODevice::ReadOnly) || !load(file)) {
        ui::message(loadString(122));
        return false;
    }
    return true;
}

int CKijyunTime::GetKijyunTime(int trackCode, int kyori, int jyoCode) const
{
    const int index = indexOf(kyori, jyoCode);
    if (index < 0)
        return 0;
    return (CodeTables::IsDirt(trackCode) ? m_dirt : m_turf)[index];
}
