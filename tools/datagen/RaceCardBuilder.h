#pragma once

#include "tools/datagen/RecordsBuilder.h"

namespace datagen {

// The race card JRACDEN1.DAT: meeting days, races and their runners.
class RaceCardBuilder {
public:
    // The race key fields (year, monthDay, jyoCode, kai, nichi) and youbi of the races that follow.
    RaceCardBuilder& kaisai(const QJsonObject& fields)
    {
        m_records.setDefaults(fields);
        return *this;
    }
    // A race; tosu is the number of its entries unless given.
    RaceCardBuilder& race(const QJsonObject& fields)
    {
        m_records.addRecord(fields);
        return *this;
    }
    // A runner of the last race.
    RaceCardBuilder& entry(const QJsonObject& fields)
    {
        m_records.addBlock("entries", fields);
        return *this;
    }

    // The file's bytes; the values that could not be encoded are told in problems.
    QByteArray bytes(QStringList* problems = nullptr) const { return m_records.bytes(problems); }
    bool write(const QString& path) const { return m_records.write(path); }

private:
    RecordsBuilder m_records{raceCardLayout()};
};

}  // namespace datagen
