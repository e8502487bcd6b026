// Form files are outside input: load any bytes, then walk everything the loaded page refers to.
#include "engine/forms/ByteText.h"
#include "engine/forms/Fields.h"
#include "engine/forms/Form.h"
#include "engine/forms/FormLoader.h"

#include <QBuffer>

#include <cstdint>

namespace {

// Caps each loop by itself, so that counts stated by a damaged form cannot hold up a run; a group
// inside the draw list can still take 2000 steps for its entry.
constexpr int kMaxWalk = 2000;

void walkPage(MlPage& page)
{
    using namespace mlform;
    for (int e = 0; e < page.drawListLength() && e < kMaxWalk; ++e) {
        // An entry may refer to an object that is not there; its kind and index are used only once
        // inRange holds.
        const MlObjectRef ref = page.drawEntry(e);
        if (!ref.inRange)
            continue;
        page.runLength(ref.kind, ref.index);
        page.runText(ref.kind, ref.index);
        if (ref.kind == kGroup)
            for (int m = 0; m < page.groupMemberCount(ref.index) && m < kMaxWalk; ++m)
                page.groupMember(ref.index, m);
        // No point count is asked for: the walk ends at the first index that gives no point.
        if (ref.kind == kPolygon)
            for (int p = 0; p < kMaxWalk && page.polygonPoint(ref.index, p); ++p) {
            }
    }
    MlEditSettings edit;
    edit.truncate = true;
    edit.fill = '*';
    for (const int kind : {kData, kGrid, kBig}) {
        for (int i = 0; i < page.count(kind) && i < kMaxWalk; ++i) {
            const auto definition = page.runText(kind, i);
            if (!definition)
                continue;
            // The field's name is the first tab-separated part of its definition, and the setters
            // below find the field by it.
            const QByteArrayView name = bytetext::part(*definition, '\t', 0);
            QByteArray point;
            mlfields::point(&page, name, point);
            if (kind == kData) {
                mlfields::setText(&page, name, "-1234567.891", edit);
                mlfields::setText(&page, name, QByteArray(200, '9'), edit);
                // The lookup may fail even for a name taken from this page, so a negative index is
                // not passed on.
                const int found = mlfields::find(&page, kData, name);
                if (found >= 0)
                    mlfields::dataValue(page, found);
            } else if (kind == kGrid) {
                // Seven cells, the last two empty; the fifth is a double-byte character whose
                // second byte equals an ASCII backslash.
                for (const int row : {1, 50, 100})
                    mlfields::setGridRow(&page, name, row, "1,-2,abc,3.5,\x95\x5C,,", edit, ',');
            } else {
                mlfields::setBig(&page, name, 11, "4901234567894");
            }
        }
    }
    // Clearing comes last, so that it runs on fields that hold values.
    page.clearValues();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // Each page number gets its own buffer and form, so no load starts from what an earlier one
    // left.
    for (const int pageNumber : {1, 2, 0}) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        MlForm form;
        if (loadForm(buffer, pageNumber, "A4", form) == 0) {
            form.title(1);
            form.lineStartChars();
            form.lineEndChars();
            walkPage(*form.page());
        }
    }
    return 0;
}
