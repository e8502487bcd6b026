#pragma once

#include "tools/datagen/RecordsBuilder.h"

namespace datagen {

// The horse master JRACUMAJ.DAT: horses and their past runs, the latest first.
class HorseBuilder {
public:
    HorseBuilder& horse(const QJsonObject& fields)
    {
        m_records.addRecord(fields);
        return *this;
    }
    // The next past run of the last horse; runs not given stay blank.
    HorseBuilder& kako(const QJsonObject& fields)
    {
        m_records.addBlock("kakoRaces", fields);
        return *this;
    }

    // The file's bytes; the values that could not be encoded are told in problems.
    QByteArray bytes(QStringList* problems = nullptr) const { return m_records.bytes(problems); }
    bool write(const QString& path) const { return m_records.write(path); }

private:
    RecordsBuilder m_records{horseLayout()};
};

}  // namespace datagen
