#include "bridge/EngineBinding.h"
#include "bridge/FieldNames.h"
#include "bridge/RForm01.h"
#include "bridge/RReport.h"
#include "platform/sjis/Sjis.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

using fieldnames::Kako;
using fieldnames::Uma;

// Values go to the engine through a buffer of 1024 bytes: a longer one is cut to what it holds,
// never in the middle of a double-byte character.
constexpr qsizetype kValueBytes = 1023;

// What an empty text does: ends the past runs of its runner, is written as "0", or is not written.
enum class WhenEmpty { EndsLoop, WritesZero, IsSkipped };

struct UmaItem {
    Uma field;
    QByteArray (CRForm01::*get)(int) const;
    WhenEmpty empty;
    bool ranked;
};

// The runner items in the order they are written.
constexpr std::array kUmaItems = {
    UmaItem{Uma::UmaName, &CRForm01::GetUmaName, WhenEmpty::IsSkipped, false},
    UmaItem{Uma::Kinryo, &CRForm01::GetKinryo, WhenEmpty::IsSkipped, false},
    UmaItem{Uma::JockyName, &CRForm01::GetJockyName, WhenEmpty::IsSkipped, false},
    UmaItem{Uma::TrainerName, &CRForm01::GetTrainerName, WhenEmpty::IsSkipped, false},
    UmaItem{Uma::BanusiName, &CRForm01::GetBanusiName, WhenEmpty::IsSkipped, false},
    UmaItem{Uma::Titi, &CRForm01::GetTiti, WhenEmpty::IsSkipped, false},
    UmaItem{Uma::Haha, &CRForm01::GetHaha, WhenEmpty::IsSkipped, false},
    UmaItem{Uma::Keiro, &CRForm01::GetKeiro, WhenEmpty::IsSkipped, false},
    UmaItem{Uma::Seirei, &CRForm01::GetSeirei, WhenEmpty::IsSkipped, false},
    UmaItem{Uma::Honsyokin, &CRForm01::GetHonsyokin, WhenEmpty::WritesZero, false},
    UmaItem{Uma::Tyakukaisu, &CRForm01::GetTyakukaisu, WhenEmpty::IsSkipped, false},
    UmaItem{Uma::Tyosei, &CRForm01::GetTyosei, WhenEmpty::IsSkipped, true},
    UmaItem{Uma::Hyoka, &CRForm01::GetHyoka, WhenEmpty::IsSkipped, false},
};

struct KakoItem {
    Kako field;
    QByteArray (CRForm01::*get)(int, int) const;
    WhenEmpty empty;  // EndsLoop ends the past runs of that runner only
    bool ranked;
};

constexpr std::array kKakoItems = {
    KakoItem{Kako::Date, &CRForm01::GetKakoDate, WhenEmpty::EndsLoop, false},
    KakoItem{Kako::Jyo, &CRForm01::GetKakoJyo, WhenEmpty::EndsLoop, false},
    KakoItem{Kako::Tyaku, &CRForm01::GetKakoTyaku, WhenEmpty::EndsLoop, false},
    KakoItem{Kako::Time, &CRForm01::GetKakoTime, WhenEmpty::EndsLoop, false},
    KakoItem{Kako::Sisu, &CRForm01::GetKakoSisu, WhenEmpty::IsSkipped, true},
};

// The leading decimal integer of a text, as atoi reads it: blanks, a sign, digits; 0 without one.
long long leadingNumber(const QByteArray& text)
{
    qsizetype at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r')))
        ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && value < 1000; ++at)
        value = value * 10 + (text[at] - '0');
    return negative ? -value : value;
}

// The rank letter a figure gives its field's name: above 99 R, from 90 B, from 80 G.
const char* rankLetter(const QByteArray& text)
{
    const long long value = leadingNumber(text);
    return value > 99 ? "R" : value >= 90 ? "B" : value >= 80 ? "G" : "";
}

// The frame a runner's frame text names, 1 to 8; 0 for any other text.
int frameNumber(const QByteArray& text)
{
    return text.size() == 1 && text[0] >= '1' && text[0] <= '8' ? text[0] - '0' : 0;
}

// The block a frame's number stands on: white, framed in black, for frame 1; solid for the others.
const QByteArray& frameBlock(int frame)
{
    static const QByteArray open = sjis::fromUnicode(QStringLiteral("□"));
    static const QByteArray solid = sjis::fromUnicode(QStringLiteral("■"));
    return frame == 1 ? open : solid;
}

// Writes the fields of one page; nullopt while the page may go on, else the code that ends it. A
// field the page does not show (-70) and a value longer than its field (-72) let it go on.
class PageWriter {
public:
    PageWriter(const bridge::EngineCalls& ml, std::int32_t handle) : m_ml(ml), m_handle(handle) { }

    std::optional<int> write(const QByteArray& name, const QByteArray& value) const
    {
        const QByteArray text = sjis::cutBytes(value, kValueBytes);
        const int r = m_ml.setFieldText(m_handle, name.constData(), text.constData());
        if (r >= 0 || r == ML_ERR_FIELD_OVERFLOW || r == ML_ERR_NO_FIELD)
            return std::nullopt;
        return r;
    }

private:
    const bridge::EngineCalls& m_ml;
    std::int32_t m_handle;
};

std::optional<int> writeHeadings(const PageWriter& page, const CRForm01& record)
{
    const QByteArray values[] = {record.GetDate(),      QByteArray::number(record.GetRaceNumber()),
                                 record.GetHondai(),    record.GetJyoken(),
                                 record.GetStartTime(), record.GetKaime()};
    for (std::size_t n = 0; n < std::size(values); ++n)
        if (const auto failed = page.write(fieldnames::kHeadings[n], values[n]))
            return failed;
    return std::nullopt;
}

std::optional<int> writeRunners(const PageWriter& page, const CRForm01& record, int count)
{
    for (const UmaItem& item : kUmaItems) {
        for (int i = 0; i < count; ++i) {
            QByteArray text = (record.*item.get)(i);
            if (text.isEmpty() && item.empty == WhenEmpty::IsSkipped)
                continue;
            if (text.isEmpty())
                text = "0";
            const QByteArray& name = fieldnames::uma(item.field, i);
            if (const auto failed = page.write(item.ranked ? name + rankLetter(text) : name, text))
                return failed;
        }
    }
    return std::nullopt;
}

std::optional<int> writePastRuns(const PageWriter& page, const CRForm01& record, int count)
{
    for (const KakoItem& item : kKakoItems) {
        for (int i = 0; i < count; ++i) {
            for (int k = 0; k < CRUma::kKakoCount; ++k) {
                const QByteArray text = (record.*item.get)(i, k);
                if (text.isEmpty() && item.empty == WhenEmpty::EndsLoop)
                    break;
                if (text.isEmpty())
                    continue;
                const QByteArray& name = fieldnames::kako(item.field, i, k);
                if (const auto failed = page.write(item.ranked ? name + rankLetter(text) : name, text))
                    return failed;
            }
        }
    }
    return std::nullopt;
}

// Our texts: the race's, then each runner's, then each past run's; an empty one is not written.
// A frame goes to the variant of its colour, "Waku1F3" and "WakuBox1F3" for runner 1 in frame 3.
std::optional<int> writeTexts(const PageWriter& page, const CRForm01& record, int count)
{
    for (int f = 0; f < kRaceTextCount; ++f) {
        const QByteArray text = record.GetRaceText(RaceText(f));
        if (!text.isEmpty())
            if (const auto failed = page.write(fieldnames::race(RaceText(f)), text))
                return failed;
    }
    for (int i = 0; i < count; ++i) {
        for (int f = 0; f < kUmaTextCount; ++f) {
            const QByteArray text = record.GetUmaText(UmaText(f), i);
            if (text.isEmpty())
                continue;
            std::optional<int> failed;
            if (UmaText(f) == UmaText::Waku) {
                const int frame = frameNumber(text);
                if (frame == 0)
                    continue;
                const QByteArray variant = "F" + QByteArray::number(frame);
                failed = page.write(fieldnames::wakuBox(i) + variant, frameBlock(frame));
                if (!failed)
                    failed = page.write(fieldnames::uma(UmaText::Waku, i) + variant, text);
            } else {
                failed = page.write(fieldnames::uma(UmaText(f), i), text);
            }
            if (failed)
                return failed;
        }
        for (int k = 0; k < CRUma::kKakoCount; ++k)
            for (int f = 0; f < kKakoTextCount; ++f) {
                const QByteArray text = record.GetKakoText(KakoText(f), i, k);
                if (!text.isEmpty())
                    if (const auto failed = page.write(fieldnames::kako(KakoText(f), i, k), text))
                        return failed;
            }
    }
    return std::nullopt;
}

}  // namespace

int CRReport::PrintPage(std::int32_t handle, const CRForm01& record)
{
    const bridge::EngineCalls& ml = *bridge::engine();
    const PageWriter page(ml, handle);
    // The record holds 18 runners; a larger count has no form page and never gets this far.
    const int count = std::clamp(record.GetTosu(), 0, CRForm01::kUmaCount);
    std::optional<int> failed = writeHeadings(page, record);
    if (!failed)
        failed = writeRunners(page, record, count);
    if (!failed)
        failed = writePastRuns(page, record, count);
    if (!failed)
        failed = writeTexts(page, record, count);
    if (failed) {
        ml.endPage(handle);
        return *failed;
    }
    const int r = ml.drawForm(handle, ML_PART_ALL);
    const int ended = ml.endPage(handle);
    return r ? r : ended;
}
