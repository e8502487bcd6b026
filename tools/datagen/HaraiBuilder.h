#pragma once

#include "tools/datagen/RecordsBuilder.h"

namespace datagen {

// The payout file JRACSEIH.DAT: exacta and trio payouts of each race.
class HaraiBuilder {
public:
    // The race key fields of the races that follow.
    HaraiBuilder& kaisai(const QJsonObject& fields)
    {
        m_records.setDefaults(fields);
        return *this;
    }
    // A race with its umatan and sanrenpuku entries.
    HaraiBuilder& record(const QJsonObject& fields)
    {
        m_records.addRecord(fields);
        return *this;
    }

    // The file's bytes; the values that could not be encoded are told in problems.
    QByteArray bytes(QStringList* problems = nullptr) const { return m_records.bytes(problems); }
    bool write(const QString& path) const { return m_records.write(path); }

private:
    RecordsBuilder m_records{haraiLayout()};
};

}  // namespace datagen
