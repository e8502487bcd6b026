#pragma once

#include "app/data/KakoRace.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// A horse of the horse master file with its last five runs, the latest first.
// A day's file holds hundreds of horses of which a window shows a few, so the horse keeps its
// record, shared with the file's other horses, and reads a field when asked for it.
class CHorse {
public:
    static constexpr qsizetype kRecordLength = 2881;
    static constexpr int kKakoRaces = 5;

    static CHorse fromRecord(QByteArrayView record);
    // The horse of the record at the offset of a file's bytes, which it shares, not copies.
    static CHorse fromFile(const QByteArray& bytes, qsizetype offset);

    const QString& ketto() const { return m_ketto; }
    // The name decoded for the windows, and the record's bytes that the outputs write.
    QString bamei() const;
    QByteArray bameiBytes() const;
    // "2001 3 5" for 20010305: a zero leading the month or the day becomes a blank.
    QString birthDate() const;
    int hinsyu() const;
    int seibetu() const;
    int keiro() const;
    int umaKigo() const;
    QString titi() const;
    QString haha() const;
    QString hahaTiti() const;
    QString hahaHaha() const;
    QString sanchi() const;
    QString seisansya() const;
    QString banusi() const;
    QString trainer() const;
    int syozoku() const;
    QString syozokuName() const;
    QString honsyokin() const;
    QString fukasyokin() const;
    QString syutokusyokin() const;
    // Wins, seconds, thirds and others without leading zeros: "3-10-0-12".
    QString tyakukaisu() const;

    const QList<CKakoRace>& kakoRaces() const { return m_kakoRaces; }
    qsizetype kakoRaceCount() const { return m_kakoRaces.size(); }
    const CKakoRace& kakoRace(qsizetype index) const { return m_kakoRaces.at(index); }

private:
    QByteArrayView record() const { return QByteArrayView(m_bytes).sliced(m_recordStart, m_recordLength); }

    QByteArray m_bytes;  // the record, or the whole file holding it
    qsizetype m_recordStart = 0;
    qsizetype m_recordLength = 0;
    QString m_ketto;
    QList<CKakoRace> m_kakoRaces;
};
