/*
 * Keeps a loaded page as raw record arrays, one per kind, and decodes fields on access through
 * MlRecord views. An index outside an array gives an empty record whose fields read 0, which lets
 * the lookups go on without a separate error path. Long texts, groups and polygons continue over
 * neighbouring records, and the run and member methods work out which record holds a part.
 * setObjects comes first: it installs an array, sizes the value storage that belongs to it and
 * drops the old name index, which recordsNamed makes again when needed.
 */
#include "engine/forms/Page.h"

#include <deque>
#include <mutex>

using namespace mlform;

namespace {

// Where a kind keeps the length of its whole text, where a record's share of that text starts, and
// how many bytes a share has.
struct RunLayout {
    int lengthOffset;
    int chunkOffset;
    int chunkSize;
};

std::optional<RunLayout> runLayout(int kind)
{
    switch (kind) {
    case kText:
    case kData:
        return RunLayout{text::kLength, text::kChunk, kTextChunk};
    case kGrid:
        return RunLayout{grid::kLength, grid::kChunk, kGridChunk};
    case kBig:
        return RunLayout{big::kLength, big::kChunk, kBigChunk};
    default:
        return std::nullopt;
    }
}

// The name indexes of the records last indexed: a document loads the same form page for every
// page it prints, and indexing its fields' names costs more than comparing the records.
template <typename Make>
std::shared_ptr<const QHash<QByteArray, std::vector<int>>> sharedIndex(int kind, const QByteArray& records, Make make)
{
    struct Indexed {
        int kind = 0;
        QByteArray records;
        std::shared_ptr<const QHash<QByteArray, std::vector<int>>> index;
    };
    // When full, the entry added first goes, even if it was used recently. Pages that already hold
    // its index keep it alive through their shared_ptr.
    constexpr std::size_t kKept = 8;
    static std::mutex mutex;
    static std::deque<Indexed> kept;
    {
        const std::lock_guard lock(mutex);
        // The records are compared by content, since a page that is loaded again has its own copy
        // of the same bytes.
        for (const Indexed& k : kept)
            if (k.kind == kind && k.records == records)
                return k.index;
    }
    // make runs without the lock, so other threads can look up meanwhile. Two threads may build
    // the same index at once; that costs time and a place in the list but changes no result.
    std::shared_ptr<const QHash<QByteArray, std::vector<int>>> index = make();
    const std::lock_guard lock(mutex);
    if (kept.size() == kKept)
        kept.pop_front();
    kept.push_back({kind, records, index});
    return index;
}

// Rounds up: 21 items at 10 per record give (21 + 9) / 10 = 3. Zero or a negative number still
// takes the one record that holds the count.
int recordsFor(std::int64_t items, int perRecord)
{
    return items <= 0 ? 1 : static_cast<int>(std::min<std::int64_t>((items + perRecord - 1) / perRecord, INT32_MAX));
}

}  // namespace

MlPage::MlPage() = default;

int MlPage::count(int kind) const
{
    return static_cast<int>(m_objects.at(kind).size() / kRecordSize[kind]);
}

// The view points into the kind's array and ends with the next setObjects for that kind. Outside
// the array its size is 0.
MlRecord MlPage::record(int kind, int index) const
{
    const QByteArray& records = m_objects.at(kind);
    const int size = kRecordSize[kind];
    if (index < 0 || index >= count(kind))
        return MlRecord(records.constData(), 0);
    return MlRecord(records.constData() + qsizetype(index) * size, size);
}

// Reads the length from the first record and does not test whether the run fits the array; runText
// does that for texts.
int MlPage::runLength(int kind, int index) const
{
    const MlRecord first = record(kind, index);
    if (kind == kGroup)
        return recordsFor(first.i32(group::kMemberCount), kGroupMembersPerRecord);
    if (kind == kPolygon)
        return recordsFor(first.i32(fieldOffset(kPolygonFields, "pointCount")), kPolygonPointsPerRecord);
    if (const auto layout = runLayout(kind))
        return recordsFor(first.i16(layout->lengthOffset), layout->chunkSize);
    return 1;
}

std::optional<QByteArray> MlPage::runText(int kind, int index) const
{
    const auto layout = runLayout(kind);
    if (!layout || index < 0 || index >= count(kind))
        return std::nullopt;
    const int length = record(kind, index).i16(layout->lengthOffset);
    if (length < 0)
        return std::nullopt;
    // A length of 0 needs no records here and gives an empty text, not none.
    const int records = (length + layout->chunkSize - 1) / layout->chunkSize;
    if (records > count(kind) - index)
        return std::nullopt;
    QByteArray result;
    result.reserve(length);
    for (int r = 0; r < records; ++r) {
        // The last record gives the remainder: a length of 250 with shares of 100 is put together
        // from 100, 100 and 50 bytes.
        const int part = std::min(layout->chunkSize, length - r * layout->chunkSize);
        result.append(record(kind, index + r).bytes(layout->chunkOffset, part));
    }
    return result;
}

int MlPage::drawListLength() const
{
    int n = 0;
    while (n < count(kDrawList) && record(kDrawList, n).i16(drawlist::kUsed) == 1)
        ++n;
    return n;
}

MlObjectRef MlPage::resolve(int kind, std::int32_t index) const
{
    MlObjectRef ref{kind, index, false};
    // The kind is tested before count is called, because count throws for a kind outside the
    // arrays. The reference keeps both numbers as read, whether in range or not.
    ref.inRange = kind >= kGroup && kind < kKindCount && index >= 0 && index < count(kind);
    return ref;
}

MlObjectRef MlPage::drawEntry(int entry) const
{
    const MlRecord r = record(kDrawList, entry);
    return resolve(r.i16(drawlist::kKind), r.i32(drawlist::kIndex));
}

int MlPage::groupMemberCount(int index) const
{
    return std::max(0, record(kGroup, index).i32(group::kMemberCount));
}

MlObjectRef MlPage::groupMember(int index, int member) const
{
    // With 10 members per record, member 23 of the group at 4 is in record 4 + 2 = 6, slot 3. The
    // end of the array is tested here, not the group's own member count.
    const std::int64_t at = std::int64_t(index) + member / kGroupMembersPerRecord;
    if (member < 0 || index < 0 || at >= count(kGroup))
        return {};
    const MlRecord r = record(kGroup, static_cast<int>(at));
    const int slot = member % kGroupMembersPerRecord;
    return resolve(r.i16(group::kMemberKinds + 2 * slot), r.i32(group::kMemberIndexes + 4 * slot));
}

std::optional<std::array<std::int32_t, 2>> MlPage::polygonPoint(int index, int point) const
{
    const std::int64_t at = std::int64_t(index) + point / kPolygonPointsPerRecord;
    if (point < 0 || index < 0 || at >= count(kPolygon))
        return std::nullopt;
    const MlRecord r = record(kPolygon, static_cast<int>(at));
    const int slot = point % kPolygonPointsPerRecord;
    return std::array<std::int32_t, 2>{r.i32(fieldOffset(kPolygonFields, "pointsX") + 4 * slot),
                                       r.i32(fieldOffset(kPolygonFields, "pointsY") + 4 * slot)};
}

QByteArray MlPage::gridRow(int grid, int row) const
{
    const std::vector<QByteArray>& rows = m_gridRows.at(grid);
    return row >= 0 && row < int(rows.size()) ? rows[row] : QByteArray();
}

void MlPage::setGridRow(int grid, int row, QByteArray text)
{
    std::vector<QByteArray>& rows = m_gridRows.at(grid);
    // A grid has no rows until the first one is set, and gridRow returns an empty text for it
    // until then. A row outside kGridRows makes at() throw.
    if (rows.empty())
        rows.resize(kGridRows);
    rows.at(row) = std::move(text);
}

void MlPage::clearValues()
{
    for (MlDataSlot& slot : m_dataSlots)
        slot.length = 0;
    for (std::vector<QByteArray>& rows : m_gridRows)
        rows.clear();
    for (QByteArray& value : m_bigValues)
        value.clear();
}

// The reference points into the index or to the static empty list, so a name without records needs
// no special case. Do not keep it past a setObjects for this kind.
const std::vector<int>& MlPage::recordsNamed(int kind, QByteArrayView name) const
{
    static const std::vector<int> kNone;
    std::shared_ptr<const NameIndex>& names = m_names.at(kind);
    if (!names) {
        names = sharedIndex(kind, m_objects.at(kind), [&] {
            auto made = std::make_shared<NameIndex>();
            for (int i = 0; i < count(kind); ++i) {
                // Each record is tried as the start of a run. Those without a complete text,
                // without a TAB or with nothing before the TAB are left out of the index.
                const std::optional<QByteArray> text = runText(kind, i);
                const qsizetype tab = text ? text->indexOf('\t') : -1;
                if (tab > 0)
                    (*made)[text->first(tab)].push_back(i);
            }
            return made;
        });
    }
    // fromRawData wraps the name without copying it, which is enough for a lookup that ends before
    // name does.
    const auto found = names->constFind(QByteArray::fromRawData(name.data(), name.size()));
    return found == names->cend() ? kNone : *found;
}

void MlPage::setObjects(int kind, QByteArray records)
{
    // The new array has to be in place before count is called, as the value storage is sized by
    // it. Values of the previous array are discarded.
    m_objects.at(kind) = std::move(records);
    m_names.at(kind).reset();
    const int n = count(kind);
    if (kind == kData)
        m_dataSlots.assign(n, MlDataSlot{});
    else if (kind == kGrid)
        m_gridRows.assign(n, {});
    else if (kind == kBig)
        m_bigValues.assign(n, QByteArray());
}
