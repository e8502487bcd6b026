#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// The records of an enhanced metafile, read back for tests.
namespace testsupport {

inline constexpr int kEmfExtTextOutW = 84;

struct EmfRecord {
    int type = 0;
    QByteArray data;  // after type and size

    std::int32_t at(int offset) const;
};

// The records of the file's bytes, up to the first that does not fit.
std::vector<EmfRecord> emfRecords(const QByteArray& bytes);
std::vector<EmfRecord> emfRecordsOfType(const std::vector<EmfRecord>& records, int type);
// The text of an EXTTEXTOUTW record.
QString emfText(const EmfRecord& record);
// The texts of all EXTTEXTOUTW records of the file, one after the other.
QString emfTexts(const QString& path);

}  // namespace testsupport
