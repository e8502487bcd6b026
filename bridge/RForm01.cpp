/*
 * Keeps the data of one race form in memory: setters put texts and two numbers in, getters hand
 * them back, with no conversion or check in between. Everything hangs off one CRForm01, which
 * holds the race's own values directly, its runners in a fixed array and each runner's past runs
 * in another inside it, so a value is reached by runner, then past run, then field. Setters can be
 * called in any order; what was not set stays empty, or 0 for the numbers. PrintPage passes the
 * texts to the engine without converting them, so they have to be in CP932 already.
 */
#include "bridge/RForm01.h"

#include <utility>

// The past runs and runners are plain values: copying one copies every text, and a self-assignment
// copies each text onto itself, which leaves it as it was.
CRKako::CRKako() = default;
CRKako::CRKako(const CRKako&) = default;
CRKako& CRKako::operator=(const CRKako&) = default;
CRKako::~CRKako() = default;

CRUma::CRUma() = default;
CRUma::CRUma(const CRUma&) = default;
CRUma& CRUma::operator=(const CRUma&) = default;
CRUma::~CRUma() = default;

CRForm01::CRForm01() = default;
// QByteArray is implicitly shared, so a copied record takes references to 1698 texts (18 runners
// of 94 each and 6 of the race) and the bytes stay shared until one side modifies them.
CRForm01::CRForm01(const CRForm01&) = default;
CRForm01& CRForm01::operator=(const CRForm01&) = default;
CRForm01::~CRForm01() = default;

void CRForm01::SetDate(QByteArray text)
{
    // The by-value parameter already belongs to the setter, so moving it on avoids a second
    // reference; a temporary passed in costs no copy of its bytes.
    m_date = std::move(text);
}

void CRForm01::SetHondai(QByteArray text)
{
    m_hondai = std::move(text);
}

void CRForm01::SetJyoken(QByteArray text)
{
    m_jyoken = std::move(text);
}

void CRForm01::SetStartTime(QByteArray text)
{
    m_startTime = std::move(text);
}

void CRForm01::SetKaime(QByteArray text)
{
    m_kaime = std::move(text);
}

void CRForm01::SetRaceNumber(std::int32_t number)
{
    // 0 does not count as missing: writeHeadings turns the number into text whatever it is, so an
    // unset one is written as "0".
    m_raceNumber = number;
}

void CRForm01::SetTosu(std::int32_t count)
{
    // Kept as given, even outside 0 to 18. setPage hands this raw count to the engine with the
    // form, while PrintPage clamps it for its own loops.
    m_tosu = count;
}

QByteArray CRForm01::GetDate() const
{
    return m_date;
}

QByteArray CRForm01::GetHondai() const
{
    return m_hondai;
}

QByteArray CRForm01::GetJyoken() const
{
    return m_jyoken;
}

QByteArray CRForm01::GetStartTime() const
{
    return m_startTime;
}

QByteArray CRForm01::GetKaime() const
{
    return m_kaime;
}

std::int32_t CRForm01::GetRaceNumber() const
{
    return m_raceNumber;
}

std::int32_t CRForm01::GetTosu() const
{
    return m_tosu;
}

void CRForm01::SetUmaName(int uma, QByteArray text)
{
    // A negative index would become a huge std::size_t, and operator[] of std::array does not
    // check it, so the range must hold before the call.
    m_uma[std::size_t(uma)].umaName = std::move(text);
}

void CRForm01::SetKinryo(int uma, QByteArray text)
{
    m_uma[std::size_t(uma)].kinryo = std::move(text);
}

void CRForm01::SetJockyName(int uma, QByteArray text)
{
    m_uma[std::size_t(uma)].jockyName = std::move(text);
}

void CRForm01::SetTrainerName(int uma, QByteArray text)
{
    m_uma[std::size_t(uma)].trainerName = std::move(text);
}

void CRForm01::SetBanusiName(int uma, QByteArray text)
{
    m_uma[std::size_t(uma)].banusiName = std::move(text);
}

void CRForm01::SetTiti(int uma, QByteArray text)
{
    m_uma[std::size_t(uma)].titi = std::move(text);
}

void CRForm01::SetHaha(int uma, QByteArray text)
{
    m_uma[std::size_t(uma)].haha = std::move(text);
}

void CRForm01::SetKeiro(int uma, QByteArray text)
{
    m_uma[std::size_t(uma)].keiro = std::move(text);
}

void CRForm01::SetSeirei(int uma, QByteArray text)
{
    m_uma[std::size_t(uma)].seirei = std::move(text);
}

void CRForm01::SetHonsyokin(int uma, QByteArray text)
{
    // The one runner text that is written even when empty: writeRunners puts "0" in its place.
    m_uma[std::size_t(uma)].honsyokin = std::move(text);
}

void CRForm01::SetTyakukaisu(int uma, QByteArray text)
{
    m_uma[std::size_t(uma)].tyakukaisu = std::move(text);
}

void CRForm01::SetTyosei(int uma, QByteArray text)
{
    // The leading number also picks the field when printed: "92" goes to the field name ending in
    // B, "120" to the one ending in R, "75" to the plain name.
    m_uma[std::size_t(uma)].tyosei = std::move(text);
}

void CRForm01::SetHyoka(int uma, QByteArray text)
{
    m_uma[std::size_t(uma)].hyoka = std::move(text);
}

// ReportPage.cpp takes the addresses of these per-runner getters in a table, so their signature, a
// QByteArray by value from a const method with one int, has to stay the same for all of them.
QByteArray CRForm01::GetUmaName(int uma) const
{
    return m_uma[std::size_t(uma)].umaName;
}

QByteArray CRForm01::GetKinryo(int uma) const
{
    return m_uma[std::size_t(uma)].kinryo;
}

QByteArray CRForm01::GetJockyName(int uma) const
{
    return m_uma[std::size_t(uma)].jockyName;
}

QByteArray CRForm01::GetTrainerName(int uma) const
{
    return m_uma[std::size_t(uma)].trainerName;
}

QByteArray CRForm01::GetBanusiName(int uma) const
{
    return m_uma[std::size_t(uma)].banusiName;
}

QByteArray CRForm01::GetTiti(int uma) const
{
    return m_uma[std::size_t(uma)].titi;
}

QByteArray CRForm01::GetHaha(int uma) const
{
    return m_uma[std::size_t(uma)].haha;
}

QByteArray CRForm01::GetKeiro(int uma) const
{
    return m_uma[std::size_t(uma)].keiro;
}

QByteArray CRForm01::GetSeirei(int uma) const
{
    return m_uma[std::size_t(uma)].seirei;
}

QByteArray CRForm01::GetHonsyokin(int uma) const
{
    return m_uma[std::size_t(uma)].honsyokin;
}

QByteArray CRForm01::GetTyakukaisu(int uma) const
{
    return m_uma[std::size_t(uma)].tyakukaisu;
}

QByteArray CRForm01::GetTyosei(int uma) const
{
    return m_uma[std::size_t(uma)].tyosei;
}

QByteArray CRForm01::GetHyoka(int uma) const
{
    return m_uma[std::size_t(uma)].hyoka;
}

void CRForm01::SetKakoDate(int uma, int kako, QByteArray text)
{
    // Past runs are to be filled from index 0 without gaps: with dates at 0 and 2 only,
    // writePastRuns stops at 1 and the date at 2 is not written.
    m_uma[std::size_t(uma)].kako[std::size_t(kako)].date = std::move(text);
}

void CRForm01::SetKakoJyo(int uma, int kako, QByteArray text)
{
    m_uma[std::size_t(uma)].kako[std::size_t(kako)].jyo = std::move(text);
}

void CRForm01::SetKakoTyaku(int uma, int kako, QByteArray text)
{
    m_uma[std::size_t(uma)].kako[std::size_t(kako)].tyaku = std::move(text);
}

void CRForm01::SetKakoTime(int uma, int kako, QByteArray text)
{
    m_uma[std::size_t(uma)].kako[std::size_t(kako)].time = std::move(text);
}

void CRForm01::SetKakoSisu(int uma, int kako, QByteArray text)
{
    // Unlike the other four named past-run texts, an empty one is just skipped and the later runs
    // still get theirs.
    m_uma[std::size_t(uma)].kako[std::size_t(kako)].sisu = std::move(text);
}

QByteArray CRForm01::GetKakoDate(int uma, int kako) const
{
    return m_uma[std::size_t(uma)].kako[std::size_t(kako)].date;
}

QByteArray CRForm01::GetKakoJyo(int uma, int kako) const
{
    return m_uma[std::size_t(uma)].kako[std::size_t(kako)].jyo;
}

QByteArray CRForm01::GetKakoTyaku(int uma, int kako) const
{
    return m_uma[std::size_t(uma)].kako[std::size_t(kako)].tyaku;
}

QByteArray CRForm01::GetKakoTime(int uma, int kako) const
{
    return m_uma[std::size_t(uma)].kako[std::size_t(kako)].time;
}

QByteArray CRForm01::GetKakoSisu(int uma, int kako) const
{
    return m_uma[std::size_t(uma)].kako[std::size_t(kako)].sisu;
}

void CRForm01::SetRaceText(RaceText field, QByteArray text)
{
    m_texts[std::size_t(field)] = std::move(text);
}

void CRForm01::SetUmaText(UmaText field, int uma, QByteArray text)
{
    // For UmaText::Waku only the single characters "1" to "8" reach the page; writeTexts passes
    // over other values.
    m_uma[std::size_t(uma)].texts[std::size_t(field)] = std::move(text);
}

void CRForm01::SetKakoText(KakoText field, int uma, int kako, QByteArray text)
{
    m_uma[std::size_t(uma)].kako[std::size_t(kako)].texts[std::size_t(field)] = std::move(text);
}

QByteArray CRForm01::GetRaceText(RaceText field) const
{
    return m_texts[std::size_t(field)];
}

QByteArray CRForm01::GetUmaText(UmaText field, int uma) const
{
    return m_uma[std::size_t(uma)].texts[std::size_t(field)];
}

QByteArray CRForm01::GetKakoText(KakoText field, int uma, int kako) const
{
    return m_uma[std::size_t(uma)].kako[std::size_t(kako)].texts[std::size_t(field)];
}
