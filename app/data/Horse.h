#pragma once

#include "app/data/KakoRace.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

// A horse of the horse master file with its last five runs, the latest first.
class CHorse {
public:
    static constexpr qsizetype kRecordLength = 2881;
    static constexpr int kKakoRaces = 5;

    static CHorse FromRecord(QByteArrayView record);

    const QString& ketto() const { return m_ketto; }
    const QString& bamei() const { return m_bamei; }
    const QString& birthDate() const { return m_birthDate; }
    int hinsyu() const { return m_hinsyu; }
    int seibetu() const { return m_seibetu; }
    int keiro() const { return m_keiro; }
    int umaKigo() const { return m_umaKigo; }
    const QString& titi() const { return m_titi; }
    const QString& haha() const { return m_haha; }
    const QString& hahaTiti() const { return m_hahaTiti; }
    const QString& hahaHaha() const { return m_hahaHaha; }
    const QString& sanchi() const { return m_sanchi; }
    const QString& seisansya() const { return m_seisansya; }
    const QString& banusi() const { return m_banusi; }
    const QString& trainer() const { return m_trainer; }
    int syozoku() const { return m_syozoku; }
    const QString& syozokuName() const { return m_syozokuName; }
    const QString& honsyokin() const { return m_honsyokin; }
    const QString& fukasyokin() const { return m_fukasyokin; }
    const QString& syutokusyokin() const { return m_syutokusyokin; }
    const QString& tyakukaisu() const { return m_tyakukaisu; }

    const QList<CKakoRace>& kakoRaces() const { return m_kakoRaces; }
    qsizetype GetKakoRaceCount() const { return m_kakoRaces.size(); }
    const CKakoRace& GetKakoRace(qsizetype index) const { return m_kakoRaces.at(index); }

private:
    QString m_ketto;
    QString m_bamei;
    QString m_birthDate;  // "2001 3 5" for 20010305
    int m_hinsyu = 0;
    int m_seibetu = 0;
    int m_keiro = 0;
    int m_umaKigo = 0;
    QString m_titi;
    QString m_haha;
    QString m_hahaTiti;
    QString m_hahaHaha;
    QString m_sanchi;
    QString m_seisansya;
    QString m_banusi;
    QString m_trainer;
    int m_syozoku = 0;
    QString m_syozokuName;
    QString m_honsyokin;
    QString m_fukasyokin;
    QString m_syutokusyokin;
    QString m_tyakukaisu;  // "3-10-0-12"
    QList<CKakoRace> m_kakoRaces;
};
