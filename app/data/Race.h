#pragma once

#include "app/data/RaceEntry.h"
#include "app/data/SeisekiEntry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// One race: the race card fields, and the result fields that only the results file fills.
// A value: copying a race copies every field and all entries. A race of the results keeps its
// record and decodes its payouts and result slots when asked for them.
class CRace {
public:
    static constexpr int kMaxRunners = 18;
    static constexpr int kJyokenCount = 5;

    // A record of the race card file, with its runners.
    static CRace fromRaceCardRecord(QByteArrayView record);
    // A record of the results file, with its 18 result slots and the payouts.
    static CRace fromSeisekiRecord(QByteArrayView record);
    // The same of the record that bytes holds from start to end, which the race shares.
    static CRace fromSeisekiRecord(const QByteArray& bytes, qsizetype start, qsizetype end);

    int jyoCode() const { return m_jyoCode; }
    int year() const { return m_year; }
    const QString& kai() const { return m_kai; }
    const QString& nichi() const { return m_nichi; }
    int raceNum() const { return m_raceNum; }
    const QString& monthDay() const { return m_monthDay; }
    const QString& startTime() const { return m_startTime; }
    // The race name decoded for the windows, and the file's bytes that the outputs write.
    const QString& hondai() const { return m_hondai; }
    const QByteArray& hondaiBytes() const { return m_hondaiBytes; }
    const QString& kaiji() const { return m_kaiji; }
    int syubetu() const { return m_syubetu; }
    const QString& kigo() const { return m_kigo; }
    int jyuryo() const { return m_jyuryo; }
    const std::array<int, kJyokenCount>& jyoken() const { return m_jyoken; }
    int kyori() const { return m_kyori; }
    int track() const { return m_track; }
    const QString& grade() const { return m_grade; }
    int tosu() const { return m_tosu; }

    const QList<CRaceEntry>& entries() const { return m_entries; }
    qsizetype getEntryCount() const { return m_entries.size(); }
    const CRaceEntry& getEntry(qsizetype index) const { return m_entries.at(index); }

    // Mean time in tenths of the runners placed 1 to 3; none for a race without such a place.
    std::optional<int> Top3Time() const { return m_top3Time; }
    int baba() const { return m_baba; }
    int tenko() const { return m_tenko; }
    const QList<CSeisekiEntry>& results() const { return m_results; }
    qsizetype getResultCount() const { return m_results.size(); }
    CSeisekiEntry getResult(qsizetype index) const { return m_results.at(index); }

    QStringList tansyo() const;
    QStringList fukusyo() const;
    QStringList wakuren() const;
    QStringList umaren() const;
    QStringList wide() const;
    // The payout entry at the index, or an empty text past the end of its array.
    QString GetTansyo(qsizetype index) const;
    QString GetFukusyo(qsizetype index) const;
    QString GetWakuren(qsizetype index) const;
    QString GetUmaren(qsizetype index) const;
    QString GetWide(qsizetype index) const;

private:
    void readRaceFields(QByteArrayView record, qsizetype hondaiWidth);
    void readEntries(QByteArrayView record);
    QByteArrayView seisekiRecord() const;
    void readResults();

    int m_jyoCode = 0;
    int m_year = 0;
    QString m_kai;
    QString m_nichi;
    int m_raceNum = 0;
    QString m_monthDay;
    QString m_startTime;
    QString m_hondai;
    QByteArray m_hondaiBytes;
    QString m_kaiji;
    int m_syubetu = 0;
    QString m_kigo;
    int m_jyuryo = 0;
    std::array<int, kJyokenCount> m_jyoken{};
    int m_kyori = 0;
    int m_track = 0;
    QString m_grade;
    int m_tosu = 0;
    QList<CRaceEntry> m_entries;

    std::optional<int> m_top3Time;
    int m_baba = 0;
    int m_tenko = 0;
    QByteArray m_seisekiBytes;  // holding the results record; empty for a race of the race card
    qsizetype m_seisekiStart = 0;
    qsizetype m_seisekiEnd = 0;
    QList<CSeisekiEntry> m_results;
};
