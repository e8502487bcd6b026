#pragma once

#include "tools/datagen/RecordsBuilder.h"

namespace datagen {

// The results JRACSEI1.DAT: meeting days, races with payouts, and their result slots.
class SeisekiBuilder {
public:
    // The race key fields (year, monthDay, jyoCode, kai, nichi) and youbi of the races that follow.
    SeisekiBuilder& kaisai(const QJsonObject& fields)
    {
        m_records.setDefaults(fields);
        return *this;
    }
    // A race with baba, tenko and the payout groups tansyo, fukusyo, wakuren, umaren, wide.
    SeisekiBuilder& race(const QJsonObject& fields)
    {
        m_records.addRecord(fields);
        return *this;
    }
    // The next result slot of the last race; slots not given stay blank.
    SeisekiBuilder& result(const QJsonObject& fields)
    {
        m_records.addBlock("results", fields);
        return *this;
    }

    // The file's bytes; the values that could not be encoded are told in problems.
    QByteArray bytes(QStringList* problems = nullptr) const { return m_records.bytes(problems); }
    bool write(const QString& path) const { return m_records.write(path); }

private:
    RecordsBuilder m_records{seisekiLayout()};
};

}  // namespace datagen
