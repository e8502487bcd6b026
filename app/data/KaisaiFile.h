#pragma once

#include "app/data/Kaisai.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

class QIODevice;

// A data file of one race per record, read into meeting days: the race card and the results.
class KaisaiFile {
public:
    const QString& getPath() const { return m_path; }
    // Empties the meeting days; the path stays for the removal of the file.
    void clear() { m_kaisai.clear(); }
    // Deletes the file at the path of the last load.
    bool removeFile() const;

    const QList<CKaisai>& kaisai() const { return m_kaisai; }
    qsizetype getKaisaiCount() const { return m_kaisai.size(); }
    const CKaisai& getKaisai(qsizetype index) const { return m_kaisai.at(index); }
    // The first meeting day of the course, or none.
    const CKaisai* FindKaisai(int jyoCode) const;

    // Texts of the meeting day at the index.
    QString getYear(qsizetype index) const;
    QString getMonth(qsizetype index) const;
    QString getDay(qsizetype index) const;
    QString GetJyoName(qsizetype index) const;
    QString GetYoubiName(qsizetype index) const;

protected:
    using RaceReader = CRace (*)(QByteArrayView record);
    using SharedRaceReader = CRace (*)(const QByteArray& bytes, qsizetype start, qsizetype end);

    // A new meeting day on each change of course code, every race to the first meeting day
    // of its course. False when the device cannot be read.
    bool load(QIODevice& device, qsizetype recordLength, RaceReader readRace);
    // Opens the file and loads it; false after the data version message when it cannot be opened.
    bool load(const QString& path, qsizetype recordLength, RaceReader readRace);
    // The same of a file's bytes, whose records the races share; a short final record is left out.
    void load(const QByteArray& bytes, qsizetype recordLength, SharedRaceReader readRace);

private:
    CKaisai* findKaisai(int jyoCode);
    // The race to the first meeting day of its course, a new meeting day of the record when the
    // course code is not the one before.
    void addRace(const CRace& race, QByteArrayView record, std::optional<int>& previousJyoCode);

    QString m_path;
    QList<CKaisai> m_kaisai;
};
