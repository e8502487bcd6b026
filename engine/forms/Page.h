#pragma once

#include "engine/forms/FormLayout.h"
#include "engine/forms/Record.h"

#include <QByteArray>
#include <QHash>

#include <array>
#include <memory>
#include <optional>
#include <vector>

// A reference from the draw list or a group to an object. An object outside its kind's array,
// or of a kind that does not exist, is not drawn: it counts as damaged.
struct MlObjectRef {
    int kind = 0;
    int index = 0;
    bool inRange = false;
};

// Value storage of one DATA record: the length (in a field's first slot) and 32 value bytes.
struct MlDataSlot {
    std::int16_t length = 0;
    std::array<char, mlform::kDataSlotBytes> bytes{};
};

// The loaded page: its header, the object arrays of the eleven kinds and the field values.
class MlPage {
public:
    MlPage();

    std::int32_t headerWord(int index) const { return m_header.at(index); }
    int count(int kind) const;
    MlRecord record(int kind, int index) const;

    // The text of a TEXT record or the definition of a DATA, GRID or BIG record, assembled from its
    // run of records; none when the run leaves the array or the length is negative.
    std::optional<QByteArray> runText(int kind, int index) const;
    // The number of records the run starting at index takes (at least 1).
    int runLength(int kind, int index) const;
    // The records whose text starts with `name` and a TAB, in array order: the DATA, GRID and BIG
    // records named so. Indexed on first use, as the arrays do not change once loaded.
    const std::vector<int>& recordsNamed(int kind, QByteArrayView name) const;

    // Entries of the draw list up to the first one that is not in use.
    int drawListLength() const;
    MlObjectRef drawEntry(int entry) const;
    // Members of the group whose first record is at index; member k lives in record index + k / 10.
    int groupMemberCount(int index) const;
    MlObjectRef groupMember(int index, int member) const;
    // Point j of the polygon whose first record is at index; none beyond the array.
    std::optional<std::array<std::int32_t, 2>> polygonPoint(int index, int point) const;

    // Field values.
    std::vector<MlDataSlot>& dataSlots() { return m_dataSlots; }
    const std::vector<MlDataSlot>& dataSlots() const { return m_dataSlots; }
    QByteArray gridRow(int grid, int row) const;
    void setGridRow(int grid, int row, QByteArray text);
    QByteArray bigValue(int big) const { return m_bigValues.at(big); }
    void setBigValue(int big, QByteArray text) { m_bigValues.at(big) = std::move(text); }
    // Empties every field: DATA lengths 0, grid rows and BIG values freed.
    void clearValues();

    // Loader access: the page header words and the raw array of each kind.
    void setHeader(const std::array<std::int32_t, mlform::kPageHeaderWords>& header) { m_header = header; }
    void setObjects(int kind, QByteArray records);

private:
    MlObjectRef resolve(int kind, std::int32_t index) const;

    std::array<std::int32_t, mlform::kPageHeaderWords> m_header{};
    std::array<QByteArray, mlform::kKindCount> m_objects;
    std::vector<MlDataSlot> m_dataSlots;
    std::vector<std::vector<QByteArray>> m_gridRows;
    std::vector<QByteArray> m_bigValues;
    using NameIndex = QHash<QByteArray, std::vector<int>>;
    // Made on first use, shared with every page loaded with the same records.
    mutable std::array<std::shared_ptr<const NameIndex>, mlform::kKindCount> m_names;
};
