#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <vector>

namespace mlgraph {

// A chart parameter text as its fields: separated by "," or TAB, where the trail byte of a
// double-byte character never separates. Fields count from 1; an absent one reads as empty.
class FieldList {
public:
    explicit FieldList(QByteArrayView text);

    int count() const { return int(m_fields.size()); }
    // The field as written, or at most `maxBytes` of it without splitting a double-byte character.
    QByteArray text(int n, qsizetype maxBytes = 30) const;
    // A decimal integer with an optional sign, read up to the first other byte; 0 when there is
    // none. Values beyond the 32-bit range are pinned to it.
    std::int32_t number(int n) const;
    // A colour reference 0x00BBGGRR; none for an absent or empty field or a negative value, so
    // that an empty background does not turn black.
    std::optional<std::uint32_t> color(int n) const;

private:
    std::vector<QByteArray> m_fields;
};

}  // namespace mlgraph
