#pragma once

#include "tools/datagen/Layout.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace datagen {

// A payout group's entries, each given by its numbers: payoutEntries({{3, 230, 1}, {7, 1560, 6}}).
// (A braced QJsonArray of one QJsonArray would be taken as a copy by some compilers.)
QJsonArray payoutEntries(std::initializer_list<std::initializer_list<qint64>> entries);

// Records of one layout, described field by field, turned into the file's bytes.
class RecordsBuilder {
public:
    explicit RecordsBuilder(const Layout& layout) : m_layout(&layout) { }

    // Fields every following record starts with (a meeting day's race key).
    void setDefaults(const QJsonObject& fields) { m_defaults = fields; }
    void addRecord(const QJsonObject& fields);
    // A block of the named group to the last record; ignored before the first record.
    void addBlock(const char* group, const QJsonObject& fields);

    const QJsonArray& records() const { return m_records; }
    // The file's bytes; the values that could not be encoded are told in problems.
    QByteArray bytes(QStringList* problems = nullptr) const;
    // False when a value cannot be encoded (nothing is written then) or the file cannot be written.
    bool write(const QString& path) const;

private:
    const Layout* m_layout;
    QJsonObject m_defaults;
    QJsonArray m_records;
};

}  // namespace datagen
