#include "app/figures/KijyunTime.h"

#include <QBuffer>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kTurfTrack = 11;
constexpr int kDirtTrack = 23;
constexpr int kMinKyori = 1000;
constexpr int kStep = 100;

CKijyunTime load(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CKijyunTime table;
    table.load(buffer);
    return table;
}

// A time as the table writes it, MSSd with the minutes in one digit: "*" for none.
QByteArray cellOf(int tenths)
{
    if (tenths == 0)
        return "*";
    const int minutes = std::min(tenths / 600, 9);
    return QByteArray::number(minutes) + QByteArray::number(tenths - minutes * 600).rightJustified(3, '0');
}

// The table written back in its own format from what the lookups give.
QByteArray written(const CKijyunTime& table)
{
    QByteArray text;
    for (const auto& [label, track] : {std::pair{"TURF", kTurfTrack}, std::pair{"DART", kDirtTrack}}) {
        text += QByteArray(label) + "\r\n";
        for (int row = 0; row < CKijyunTime::kRows; ++row) {
            const int kyori = kMinKyori + row * kStep;
            text += QByteArray::number(kyori);
            for (int jyo = 1; jyo <= CKijyunTime::kCourses; ++jyo)
                text += ',' + cellOf(table.GetKijyunTime(track, kyori, jyo));
            text += "\r\n";
        }
    }
    return text + "END\r\n";
}

}  // namespace

// Any bytes as the standard time table: every time it reads, written back in the table's own
// format and read again, is the same time.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CKijyunTime table = load(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const CKijyunTime reloaded = load(written(table));
    for (int track : {kTurfTrack, kDirtTrack}) {
        for (int kyori = 0; kyori <= 4000; kyori += 50) {
            for (int jyo = 0; jyo <= CKijyunTime::kCourses + 1; ++jyo) {
                if (reloaded.GetKijyunTime(track, kyori, jyo) != table.GetKijyunTime(track, kyori, jyo))
                    std::abort();
            }
        }
    }
    return 0;
}
