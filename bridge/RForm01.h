/*
 * Declares the record that the report code prints: a race with its runners, and each runner's past
 * runs, nested as plain values in arrays of fixed size. Texts come in two kinds, those with a
 * member and accessor pair of their own and those kept in arrays indexed by the RaceText, UmaText
 * and KakoText enums. CRForm01 is the only door to its runners, since it gives out single values
 * and not the CRUma objects. It derives from CRDBase so that CRReport can take a base pointer and
 * find the form behind it with dynamic_cast.
 */
#pragma once

#include "bridge/RDBase.h"
#include "bridge/RMirelAccessApi.h"

#include <QByteArray>

#include <array>
#include <cstdint>

// Texts of ours beyond the race form's own: the race's course, a runner's frame, pedigree,
// affiliation, rest, jockey change and the user's mark, and what a newspaper shows of a past run.
enum class RaceText { JyoName };
// The values serve as array indexes and writeTexts counts through them from 0, so they must stay
// consecutive; each one also needs a field name in fieldnames.
enum class UmaText { Waku, HahaTiti, Syozoku, Kankaku, Norikae, Sirusi };
enum class KakoText { Day, Course, Class, Kyori, Baba, Tosu, Ninki, Jockey, Soha, Agari };
// Each count comes from the last enumerator, giving 1, 6 and 10. A new value goes before the last
// one, or the count must be changed to name the new last value, else the arrays are one short.
inline constexpr int kRaceTextCount = int(RaceText::JyoName) + 1;
inline constexpr int kUmaTextCount = int(UmaText::Sirusi) + 1;
inline constexpr int kKakoTextCount = int(KakoText::Agari) + 1;

// One past run of a runner; all texts, CP932 as the form shows them.
class CRKako {
public:
    CRKako();
    // Declaring the copy operations and the destructor suppresses the implicit moves, so std::move
    // on a past run, a runner or a form still copies.
    CRKako(const CRKako& other);
    CRKako& operator=(const CRKako& other);
    virtual ~CRKako();

    QByteArray date;
    QByteArray jyo;
    QByteArray tyaku;
    QByteArray time;
    QByteArray sisu;
    std::array<QByteArray, kKakoTextCount> texts;
};

// One runner and its last five runs.
class CRUma {
public:
    // Sizes the array below and bounds the past-run loops when a page is written, so both change
    // together.
    static constexpr int kKakoCount = 5;

    CRUma();
    CRUma(const CRUma& other);
    CRUma& operator=(const CRUma& other);
    virtual ~CRUma();

    QByteArray umaName;
    QByteArray kinryo;
    QByteArray jockyName;
    QByteArray trainerName;
    QByteArray banusiName;
    QByteArray titi;
    QByteArray haha;
    QByteArray keiro;
    QByteArray seirei;
    QByteArray honsyokin;
    QByteArray tyakukaisu;
    std::array<CRKako, kKakoCount> kako;
    QByteArray tyosei;
    QByteArray hyoka;
    // Indexed by UmaText, apart from the named members above; an empty entry is not written to the
    // page.
    std::array<QByteArray, kUmaTextCount> texts;
};

// The race form's data: the race's headings and up to 18 runners. Runner indexes run from 0 to
// 17 and past-run indexes from 0 to 4; the accessors trust their callers to stay inside.
class RMIRELACCESS_API CRForm01 : public CRDBase {
public:
    // Also the upper limit PrintPage clamps the runner count to, which keeps its loops inside
    // m_uma.
    static constexpr int kUmaCount = 18;

    CRForm01();
    CRForm01(const CRForm01& other);
    CRForm01& operator=(const CRForm01& other);
    ~CRForm01() override;

    void SetDate(QByteArray text);
    void SetRaceNumber(std::int32_t number);
    void SetHondai(QByteArray text);
    void SetJyoken(QByteArray text);
    void SetStartTime(QByteArray text);
    void SetKaime(QByteArray text);
    void SetTosu(std::int32_t count);
    QByteArray GetDate() const;
    std::int32_t GetRaceNumber() const;
    QByteArray GetHondai() const;
    QByteArray GetJyoken() const;
    QByteArray GetStartTime() const;
    QByteArray GetKaime() const;
    std::int32_t GetTosu() const;

    void SetUmaName(int uma, QByteArray text);
    void SetKinryo(int uma, QByteArray text);
    void SetJockyName(int uma, QByteArray text);
    void SetTrainerName(int uma, QByteArray text);
    void SetBanusiName(int uma, QByteArray text);
    void SetTiti(int uma, QByteArray text);
    void SetHaha(int uma, QByteArray text);
    void SetKeiro(int uma, QByteArray text);
    void SetSeirei(int uma, QByteArray text);
    void SetHonsyokin(int uma, QByteArray text);
    void SetTyakukaisu(int uma, QByteArray text);
    void SetTyosei(int uma, QByteArray text);
    void SetHyoka(int uma, QByteArray text);
    QByteArray GetUmaName(int uma) const;
    QByteArray GetKinryo(int uma) const;
    QByteArray GetJockyName(int uma) const;
    QByteArray GetTrainerName(int uma) const;
    QByteArray GetBanusiName(int uma) const;
    QByteArray GetTiti(int uma) const;
    QByteArray GetHaha(int uma) const;
    QByteArray GetKeiro(int uma) const;
    QByteArray GetSeirei(int uma) const;
    QByteArray GetHonsyokin(int uma) const;
    QByteArray GetTyakukaisu(int uma) const;
    QByteArray GetTyosei(int uma) const;
    QByteArray GetHyoka(int uma) const;

    void SetKakoDate(int uma, int kako, QByteArray text);
    void SetKakoJyo(int uma, int kako, QByteArray text);
    void SetKakoTyaku(int uma, int kako, QByteArray text);
    void SetKakoTime(int uma, int kako, QByteArray text);
    void SetKakoSisu(int uma, int kako, QByteArray text);
    QByteArray GetKakoDate(int uma, int kako) const;
    QByteArray GetKakoJyo(int uma, int kako) const;
    QByteArray GetKakoTyaku(int uma, int kako) const;
    QByteArray GetKakoTime(int uma, int kako) const;
    QByteArray GetKakoSisu(int uma, int kako) const;

    void SetRaceText(RaceText field, QByteArray text);
    void SetUmaText(UmaText field, int uma, QByteArray text);
    void SetKakoText(KakoText field, int uma, int kako, QByteArray text);
    QByteArray GetRaceText(RaceText field) const;
    QByteArray GetUmaText(UmaText field, int uma) const;
    QByteArray GetKakoText(KakoText field, int uma, int kako) const;

private:
    QByteArray m_date;
    std::int32_t m_raceNumber = 0;
    QByteArray m_hondai;
    QByteArray m_jyoken;
    QByteArray m_startTime;
    QByteArray m_kaime;
    // How many runners are printed, set separately from the runners themselves: at 12 only indexes
    // 0 to 11 are written, even if later ones are filled.
    std::int32_t m_tosu = 0;
    // Stored inline, so a record has all 18 runners from its construction and no setter has to add
    // one first.
    std::array<CRUma, kUmaCount> m_uma;
    std::array<QByteArray, kRaceTextCount> m_texts;
};
