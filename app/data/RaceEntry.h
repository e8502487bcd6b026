#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// One runner of the race card.
class CRaceEntry {
public:
    static constexpr qsizetype kBlockLength = 63;

    // Read from a runner block of the race card record.
    static CRaceEntry fromBlock(QByteArrayView block);

    const QString& umaban() const { return m_umaban; }
    const QString& waku() const { return m_waku; }
    const QString& ketto() const { return m_ketto; }
    int kinryo() const { return m_kinryo; }
    // The jockey decoded for the windows, and the race card's bytes that the outputs write.
    const QString& jockey() const { return m_jockey; }
    const QByteArray& jockeyBytes() const { return m_jockeyBytes; }

private:
    QString m_umaban;  // " 5" for 05
    QString m_waku;
    QString m_ketto;
    int m_kinryo = 0;  // tenths of a kilogram
    QString m_jockey;
    QByteArray m_jockeyBytes;
};
