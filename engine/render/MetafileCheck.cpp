/*
 * Checks the bytes of an enhanced metafile by walking its records once, from the header to the end
 * record. mlMetafileSound requires each record to lie within the data and to be at least as long
 * as the fixed fields of its type. contentSound then picks the check for the counts and offsets of
 * that type, and objectIndexSound compares object indexes with the handle count taken from the
 * header. The tables say where a type keeps these fields. The first failure ends the walk with
 * false, and true requires an end record.
 */
#include "engine/render/MetafileCheck.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace {

// Record types of the enhanced metafile format that this pass looks inside.
enum : std::uint32_t {
    kHeader = 1,
    kPolyBezier = 2,
    kPolyLineTo = 6,
    kPolyPolyline = 7,
    kPolyPolygon = 8,
    kEof = 14,
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrush = 39,
    kDeleteObject = 40,
    kSelectPalette = 48,
    kCreatePalette = 49,
    kSetPaletteEntries = 50,
    kResizePalette = 51,
    kPolyDraw = 56,
    kComment = 70,
    kFillRgn = 71,
    kFrameRgn = 72,
    kInvertRgn = 73,
    kPaintRgn = 74,
    kExtSelectClipRgn = 75,
    kBitBlt = 76,
    kStretchBlt = 77,
    kMaskBlt = 78,
    kPlgBlt = 79,
    kSetDiBitsToDevice = 80,
    kStretchDiBits = 81,
    kExtCreateFont = 82,
    kExtTextOutA = 83,
    kExtTextOutW = 84,
    kPolyBezier16 = 85,
    kPolyLineTo16 = 89,
    kPolyPolyline16 = 90,
    kPolyPolygon16 = 91,
    kPolyDraw16 = 92,
    kCreateMonoBrush = 93,
    kCreateDibPatternBrush = 94,
    kExtCreatePen = 95,
    kCreateColorSpace = 99,
    kSetColorSpace = 100,
    kDeleteColorSpace = 101,
    kSmallTextOut = 108,
    kAlphaBlend = 114,
    kTransparentBlt = 116,
    kGradientFill = 118,
    kCreateColorSpaceW = 122,
};

constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
// This bit marks a stock object, which has no entry in the metafile's handle table.
constexpr std::uint32_t kStockObject = 0x80000000;
constexpr std::uint32_t kCommentPublic = 0x43494447;  // "GDIC"
constexpr std::uint32_t kCommentSpool = 0;
constexpr std::uint32_t kNoRect = 0x100;  // ETO_NO_RECT
constexpr std::uint32_t kSmallChars = 0x200;  // ETO_SMALL_CHARS
constexpr std::uint32_t kPdy = 0x2000;  // ETO_PDY
// Region data starts with a header of this length, followed by rectangles of 16 bytes.
constexpr qint64 kRegionHeader = 32;
constexpr qint64 kDibHeader = 40;
// The limit is 16777216 pixels, for example 4096 by 4096. It applies to each side as well as to
// their product.
constexpr qint64 kMaxBitmapPixels = qint64(1) << 24;

// The length of each record type's fixed fields (MS-EMF 2.3), the 8 bytes of type and size
// included; a record shorter than that would be read past its end. Types not listed are read
// no further than their size.
struct FixedSize {
    // The smallest size accepted for a type; a record may be longer when variable data follows.
    std::uint32_t type;
    std::uint32_t bytes;
};
constexpr std::array kFixedSizes{
    FixedSize{1, 88},   FixedSize{2, 28},    FixedSize{3, 28},   FixedSize{4, 28},    FixedSize{5, 28},
    FixedSize{6, 28},   FixedSize{7, 32},    FixedSize{8, 32},   FixedSize{9, 16},    FixedSize{10, 16},
    FixedSize{11, 16},  FixedSize{12, 16},   FixedSize{13, 16},  FixedSize{14, 20},   FixedSize{15, 20},
    FixedSize{16, 12},  FixedSize{17, 12},   FixedSize{18, 12},  FixedSize{19, 12},   FixedSize{20, 12},
    FixedSize{21, 12},  FixedSize{22, 12},   FixedSize{23, 32},  FixedSize{24, 12},   FixedSize{25, 12},
    FixedSize{26, 16},  FixedSize{27, 16},   FixedSize{28, 8},   FixedSize{29, 24},   FixedSize{30, 24},
    FixedSize{31, 24},  FixedSize{32, 24},   FixedSize{33, 8},   FixedSize{34, 12},   FixedSize{35, 32},
    FixedSize{36, 36},  FixedSize{37, 12},   FixedSize{38, 28},  FixedSize{39, 24},   FixedSize{40, 12},
    FixedSize{41, 28},  FixedSize{42, 24},   FixedSize{43, 24},  FixedSize{44, 32},   FixedSize{45, 40},
    FixedSize{46, 40},  FixedSize{47, 40},   FixedSize{48, 12},  FixedSize{49, 16},   FixedSize{50, 20},
    FixedSize{51, 16},  FixedSize{52, 8},    FixedSize{53, 24},  FixedSize{54, 16},   FixedSize{55, 40},
    FixedSize{56, 28},  FixedSize{57, 12},   FixedSize{58, 12},  FixedSize{59, 8},    FixedSize{60, 8},
    FixedSize{61, 8},   FixedSize{62, 24},   FixedSize{63, 24},  FixedSize{64, 24},   FixedSize{65, 8},
    FixedSize{66, 8},   FixedSize{67, 12},   FixedSize{68, 8},   FixedSize{70, 12},   FixedSize{71, 32},
    FixedSize{72, 40},  FixedSize{73, 28},   FixedSize{74, 28},  FixedSize{75, 16},   FixedSize{76, 100},
    FixedSize{77, 108}, FixedSize{78, 128},  FixedSize{79, 140}, FixedSize{80, 76},   FixedSize{81, 80},
    FixedSize{82, 104}, FixedSize{83, 60},   FixedSize{84, 60},  FixedSize{85, 28},   FixedSize{86, 28},
    FixedSize{87, 28},  FixedSize{88, 28},   FixedSize{89, 28},  FixedSize{90, 32},   FixedSize{91, 32},
    FixedSize{92, 28},  FixedSize{93, 32},   FixedSize{94, 32},  FixedSize{95, 52},   FixedSize{96, 40},
    FixedSize{97, 40},  FixedSize{98, 12},   FixedSize{99, 340}, FixedSize{100, 12},  FixedSize{101, 12},
    FixedSize{102, 12}, FixedSize{103, 28},  FixedSize{104, 48}, FixedSize{105, 16},  FixedSize{106, 16},
    FixedSize{108, 36}, FixedSize{109, 16},  FixedSize{110, 20}, FixedSize{111, 24},  FixedSize{112, 20},
    FixedSize{113, 20}, FixedSize{114, 108}, FixedSize{115, 12}, FixedSize{116, 108}, FixedSize{118, 36},
    FixedSize{119, 12}, FixedSize{120, 16},  FixedSize{121, 24}, FixedSize{122, 604},
};

// Where a record keeps a bitmap: the offsets of its four fields offBmi, cbBmi, offBits, cbBits
// start here (one or two bitmaps per record).
struct BitmapFields {
    // A type with two offsets carries a second bitmap, the mask. Offset 0 can stand for none
    // because every record starts with its type there.
    std::uint32_t type;
    std::array<std::uint32_t, 2> at;  // 0 for none
};
constexpr std::array kBitmapFields{
    BitmapFields{kBitBlt, {84, 0}},
    BitmapFields{kStretchBlt, {84, 0}},
    BitmapFields{kMaskBlt, {84, 112}},
    BitmapFields{kPlgBlt, {96, 124}},
    BitmapFields{kSetDiBitsToDevice, {48, 0}},
    BitmapFields{kStretchDiBits, {48, 0}},
    BitmapFields{kAlphaBlend, {84, 0}},
    BitmapFields{kTransparentBlt, {84, 0}},
    BitmapFields{kCreateMonoBrush, {16, 0}},
    BitmapFields{kCreateDibPatternBrush, {16, 0}},
    BitmapFields{kExtCreatePen, {12, 0}},
};

// Records that name an object of the handle table by the index at this offset; `creates` for
// those that make one there (which may not name a stock object).
struct ObjectIndex {
    // A type that is absent from the table below passes objectIndexSound without a look at its
    // fields, so a new type with a handle must be added there.
    std::uint32_t type;
    std::uint32_t at;
    bool creates;
};
constexpr std::array kObjectIndexes{
    ObjectIndex{kSelectObject, 8, false},
    ObjectIndex{kDeleteObject, 8, false},
    ObjectIndex{kSelectPalette, 8, false},
    ObjectIndex{kCreatePen, 8, true},
    ObjectIndex{kCreateBrush, 8, true},
    ObjectIndex{kCreatePalette, 8, true},
    ObjectIndex{kSetPaletteEntries, 8, false},
    ObjectIndex{kResizePalette, 8, false},
    ObjectIndex{kFillRgn, 28, false},
    ObjectIndex{kFrameRgn, 28, false},
    ObjectIndex{kExtCreateFont, 8, true},
    ObjectIndex{kCreateMonoBrush, 8, true},
    ObjectIndex{kCreateDibPatternBrush, 8, true},
    ObjectIndex{kExtCreatePen, 8, true},
    ObjectIndex{kCreateColorSpace, 8, true},
    ObjectIndex{kSetColorSpace, 8, false},
    ObjectIndex{kDeleteColorSpace, 8, false},
    ObjectIndex{kCreateColorSpaceW, 8, true},
};

// One record: reads only within its bytes, 0 past them.
class Record {
public:
    explicit Record(QByteArrayView bytes) : m_bytes(bytes) { }

    qint64 size() const { return m_bytes.size(); }
    std::uint32_t type() const { return u32(0); }
    // Comparing the length with what is left after `at` avoids the sum at + length, which could
    // overflow. The order matters: `at` must be known to be within the size before it is
    // subtracted. A length of 0 at the very end is accepted.
    bool holds(qint64 at, qint64 length) const
    {
        return at >= 0 && length >= 0 && at <= size() && length <= size() - at;
    }
    std::uint32_t u32(qint64 at) const
    {
        // The 0 for a field past the end is an ordinary value to the caller, so a check that must
        // tell the two apart has to ask holds first.
        return holds(at, 4) ? qFromLittleEndian<std::uint32_t>(m_bytes.data() + at) : 0;
    }
    std::int32_t i32(qint64 at) const { return static_cast<std::int32_t>(u32(at)); }
    std::uint16_t u16(qint64 at) const
    {
        return holds(at, 2) ? qFromLittleEndian<std::uint16_t>(m_bytes.data() + at) : 0;
    }
    // sliced needs a range within the bytes, so callers must have tested the same range with
    // holds, as bitmapsSound does.
    Record part(qint64 at, qint64 length) const { return Record(m_bytes.sliced(at, length)); }

private:
    QByteArrayView m_bytes;
};

qint64 fixedSize(std::uint32_t type)
{
    const auto* found = std::find_if(kFixedSizes.begin(), kFixedSizes.end(),
                                     [&](const FixedSize& f) { return f.type == type; });
    // A type without an entry needs only its type and size fields, 8 bytes.
    return found == kFixedSizes.end() ? 8 : found->bytes;
}

// A text of UTF-16 units from `at` to a terminating 0 within the record.
bool terminatedText(const Record& r, qint64 at)
{
    // The loop ends at the first zero unit or where the record can no longer supply two bytes; the
    // latter means the text has no end within the record.
    for (qint64 k = at; r.holds(k, 2); k += 2) {
        if (r.u16(k) == 0)
            return true;
    }
    return false;
}

bool headerSound(const Record& r)
{
    // The signature sits at offset 40. The record is already known to have at least 88 bytes here,
    // because mlMetafileSound compares the fixed size first.
    if (r.u32(40) != kSignature)
        return false;
    // The player reads a description wherever its offset points, to its terminator when its
    // length is 0.
    const qint64 descriptionChars = r.u32(60);
    // An offset of 0 means no description. Any other must be 88 or more, past the header's fixed
    // fields. The length counts UTF-16 units, so 10 characters need 20 bytes; it is widened to 64
    // bits before doubling.
    const qint64 descriptionAt = r.u32(64);
    if (descriptionAt != 0
        && (descriptionAt < 88
            || !(descriptionChars > 0 ? r.holds(descriptionAt, descriptionChars * 2)
                                      : terminatedText(r, descriptionAt))))
        return false;
    // The pixel format fields follow in headers of 100 bytes and more.
    const qint64 pixelFormatBytes = r.u32(88);
    // The first condition lets shorter headers pass, as they lack the fields at 88 and 92.
    // Otherwise a pixel format must start at 100 or later and lie within the record.
    return r.size() < 100 || pixelFormatBytes == 0 || (r.u32(92) >= 100 && r.holds(r.u32(92), pixelFormatBytes));
}

// Points of 8 (or 16-bit points of 4) bytes after a count at 24.
bool pointsSound(const Record& r, qint64 pointBytes, qint64 extraPerPoint = 0)
{
    // The count is widened before it is multiplied, so even the largest one cannot wrap to a small
    // length. PolyDraw records add a type byte per point: 10 points of 8 + 1 bytes need 90 bytes
    // after offset 28, a record of at least 118.
    return r.holds(28, qint64(r.u32(24)) * (pointBytes + extraPerPoint));
}

// A count per polygon at 32, then the points; the counts may not name more points than there are.
bool polyPolySound(const Record& r, qint64 pointBytes)
{
    const qint64 polygons = r.u32(24);
    const qint64 points = r.u32(28);
    // This has to come before the loop: it bounds the number of counts to what the record holds,
    // and so the length of the loop.
    if (!r.holds(32, polygons * 4) || !r.holds(32 + polygons * 4, points * pointBytes))
        return false;
    qint64 named = 0;
    // Stops as soon as the sum passes the number of points. Counts of 5 and 7 with 10 points add
    // up to 12, and the record is refused.
    for (qint64 k = 0; k < polygons && named <= points; ++k)
        named += r.u32(32 + k * 4);
    return named <= points;
}

// `sizeAt` is the offset of the region's byte count and `dataAt` that of its data. The two differ
// by record type, and contentSound supplies them.
bool regionSound(const Record& r, qint64 sizeAt, qint64 dataAt, bool mayBeEmpty)
{
    const qint64 bytes = r.u32(sizeAt);
    if (!r.holds(dataAt, bytes))
        return false;
    // Selecting a clip region may come without data; the records that fill, frame, invert or paint
    // need a region.
    if (bytes == 0)
        return mayBeEmpty;
    // The rectangle count is at offset 8 of the region header. 3 rectangles need 32 + 3 * 16 = 80
    // bytes.
    return bytes >= kRegionHeader && kRegionHeader + qint64(r.u32(dataAt + 8)) * 16 <= bytes;
}

// A device-independent bitmap of cbBmi header bytes and cbBits pixel bytes: its header, its
// whole colour table (an entry for every pixel value) and every pixel present.
bool dibSound(const Record& info, const Record& bits)
{
    const qint64 headerSize = info.u32(0);
    const qint64 width = info.i32(4);
    const qint64 height = info.i32(8);
    const qint64 bitCount = info.u16(14);
    const std::uint32_t compression = info.u32(16);
    const qint64 colorsUsed = info.u32(32);
    // The height may be negative, which marks rows stored from the top down, but not zero. The
    // header must be at least 40 bytes long and within the info part.
    if (headerSize < kDibHeader || headerSize > info.size() || width <= 0 || height == 0)
        return false;
    // The height was widened to 64 bits, so the smallest 32-bit value can be negated without
    // overflow.
    const qint64 rows = height < 0 ? -height : height;
    if (width > kMaxBitmapPixels || rows > kMaxBitmapPixels || width * rows > kMaxBitmapPixels)
        return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return false;
    // Uncompressed or bit fields (three masks after a 40-byte header) only: the player's own
    // decoders of compressed pixels are not read here.
    const bool fields = compression == 3;
    if (compression != 0 && !(fields && (bitCount == 16 || bitCount == 32)))
        return false;
    // Headers longer than 40 bytes contain the masks themselves; after a 40-byte one they take 3 *
    // 4 bytes before the colour table.
    const qint64 masks = fields && headerSize == kDibHeader ? 12 : 0;
    // An 8-bit image that states 16 colours still needs all 256 entries, or 1024 bytes, since a
    // pixel can hold any value up to 255. Above 8 bits a pixel is no table index, and the table is
    // as long as stated.
    const qint64 colors = bitCount <= 8 ? std::max(colorsUsed, qint64(1) << bitCount) : colorsUsed;
    if (!info.holds(headerSize, masks + colors * 4))
        return false;
    // Rows are padded to whole 4-byte units: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 =
    // 8 units, 32 bytes.
    const qint64 stride = (width * bitCount + 31) / 32 * 4;
    return stride * rows <= bits.size();
}

bool bitmapsSound(const Record& r, const BitmapFields& fields)
{
    for (const std::uint32_t at : fields.at) {
        if (at == 0)
            continue;
        const qint64 infoAt = r.u32(at);
        const qint64 infoBytes = r.u32(at + 4);
        const qint64 bitsAt = r.u32(at + 8);
        const qint64 bitsBytes = r.u32(at + 12);
        // With both lengths 0 the record has no bitmap in this place, as for a block transfer that
        // only uses a brush. If just one is 0, the check goes on and dibSound refuses it for a
        // short header or missing pixels.
        if (infoBytes == 0 && bitsBytes == 0)
            continue;
        // Both ranges are tested before part is called, which relies on the order of the
        // conditions.
        if (!r.holds(infoAt, infoBytes) || !r.holds(bitsAt, bitsBytes)
            || !dibSound(r.part(infoAt, infoBytes), r.part(bitsAt, bitsBytes)))
            return false;
    }
    return true;
}

// The text of an ExtTextOut record: its characters and their advances within the record.
bool extTextSound(const Record& r, qint64 charBytes)
{
    const qint64 chars = r.u32(44);
    const std::uint32_t options = r.u32(52);
    // A 16-byte rectangle at 56 precedes the advance offset unless the options leave it out, which
    // moves that field from 56 to 72. The fixed size of 60 covers only the shorter form, hence the
    // test that follows.
    const qint64 dxAt = (options & kNoRect) ? 56 : 72;
    if (!r.holds(dxAt, 4))
        return false;
    // With no characters the two offsets are not examined, whatever they hold.
    if (chars == 0)
        return true;
    // With kPdy each character has a horizontal and a vertical advance of 4 bytes each: 5
    // characters need 40 bytes instead of 20.
    const qint64 advances = chars * ((options & kPdy) ? 8 : 4);
    return r.holds(r.u32(48), chars * charBytes) && r.holds(r.u32(dxAt), advances);
}

bool smallTextSound(const Record& r)
{
    const std::uint32_t options = r.u32(20);
    // The text follows the fixed fields directly at 36, or at 52 when a 16-byte rectangle lies
    // between. Characters take 1 byte with kSmallChars, else 2.
    const qint64 textAt = (options & kNoRect) ? 36 : 52;
    return r.holds(textAt, qint64(r.u32(16)) * ((options & kSmallChars) ? 1 : 2));
}

// Vertices of 16 bytes, then rectangles of two or triangles of three vertex indexes.
bool gradientSound(const Record& r)
{
    const qint64 vertices = r.u32(24);
    const qint64 shapes = r.u32(28);
    const std::uint32_t mode = r.u32(32);
    // Modes 0 and 1 are rectangles and mode 2 is triangles; anything higher has no known shape
    // size.
    if (mode > 2)
        return false;
    const qint64 corners = mode == 2 ? 3 : 2;
    const qint64 shapesAt = 36 + vertices * 16;
    // Ensures that the loop below reads indexes that are present, and limits its length to what
    // the record can hold.
    if (!r.holds(36, vertices * 16) || !r.holds(shapesAt, shapes * corners * 4))
        return false;
    for (qint64 k = 0; k < shapes * corners; ++k) {
        // Indexes count from 0, so with 4 vertices the highest one allowed is 3.
        if (r.u32(shapesAt + k * 4) >= vertices)
            return false;
    }
    return true;
}

bool commentSound(const Record& r)
{
    const qint64 data = r.u32(8);
    if (!r.holds(12, data))
        return false;
    // Public and spool comments carry a second identifier.
    const std::uint32_t ident = data >= 4 ? r.u32(12) : 1;
    // With 4 to 7 bytes the second identifier would not fit, so a public or spool comment of that
    // length is refused while others pass.
    return data >= 8 || (ident != kCommentPublic && ident != kCommentSpool);
}

bool objectIndexSound(const Record& r, std::uint32_t handles)
{
    for (const ObjectIndex& index : kObjectIndexes) {
        if (index.type != r.type())
            continue;
        const std::uint32_t object = r.u32(index.at);
        // Stock objects may be used, not created. A creating record with this bit set falls
        // through to the range test and fails there, because the handle count comes from a 16-bit
        // field.
        if ((object & kStockObject) && !index.creates)
            return true;
        // Entry 0 is reserved for the metafile itself, so with a handle count of 5 the indexes 1
        // to 4 are allowed.
        return object >= 1 && object < handles;
    }
    return true;
}

// Picks the check for the record's type. It expects the fixed size to have been tested already and
// looks only at variable data. Types that have no case pass on their fixed size alone.
bool contentSound(const Record& r)
{
    const std::uint32_t type = r.type();
    if (type == kHeader)
        return headerSound(r);
    // Relies on the numbering: types 2 to 6 share one layout with 8-byte points, and types 85 to
    // 89 are their counterparts with 4-byte points.
    if (type >= kPolyBezier && type <= kPolyLineTo)
        return pointsSound(r, 8);
    if (type >= kPolyBezier16 && type <= kPolyLineTo16)
        return pointsSound(r, 4);
    if (type == kPolyPolyline || type == kPolyPolygon)
        return polyPolySound(r, 8);
    if (type == kPolyPolyline16 || type == kPolyPolygon16)
        return polyPolySound(r, 4);
    const auto bitmap = std::find_if(kBitmapFields.begin(), kBitmapFields.end(),
                                     [&](const BitmapFields& f) { return f.type == type; });
    // Success does not return here, because an extended pen has style entries besides its bitmap,
    // which the switch still has to check.
    if (bitmap != kBitmapFields.end() && !bitmapsSound(r, *bitmap))
        return false;
    switch (type) {
    case kPolyDraw:
        return pointsSound(r, 8, 1);
    case kPolyDraw16:
        return pointsSound(r, 4, 1);
    case kEof:
        // The end record can carry palette entries of 4 bytes each, with their count at 8 and
        // their offset at 12. Without entries the offset is not looked at.
        return r.u32(8) == 0 || r.holds(r.u32(12), qint64(r.u32(8)) * 4);
    case kCreatePalette:
        return r.holds(16, qint64(r.u16(14)) * 4);
    case kSetPaletteEntries:
        return r.holds(20, qint64(r.u32(16)) * 4);
    case kComment:
        return commentSound(r);
    case kFillRgn:
    case kInvertRgn:
    case kPaintRgn:
        // A fill record has a brush index at 28 and its region data after it at 32; invert and
        // paint records have no brush, and their data starts at 28.
        return regionSound(r, 24, type == kFillRgn ? 32 : 28, false);
    case kFrameRgn:
        return regionSound(r, 24, 40, false);
    case kExtSelectClipRgn:
        return regionSound(r, 8, 16, true);
    case kExtTextOutA:
    case kExtTextOutW:
        return extTextSound(r, type == kExtTextOutW ? 2 : 1);
    case kSmallTextOut:
        return smallTextSound(r);
    case kGradientFill:
        return gradientSound(r);
    case kExtCreatePen:
        // The style entries, 4 bytes each, start at 52 after their count at 48.
        return r.holds(52, qint64(r.u32(48)) * 4);
    default:
        return true;
    }
}

}  // namespace

bool mlMetafileSound(QByteArrayView bytes)
{
    qint64 at = 0;
    std::uint32_t handles = 0;
    while (at < bytes.size()) {
        // Takes at most the bytes that are left, so a tail shorter than 8 bytes is noticed below
        // instead of being sliced past the end.
        const Record head(bytes.sliced(at, std::min<qint64>(8, bytes.size() - at)));
        const qint64 size = head.u32(4);
        // A size of at least 8 also guarantees that the walk moves on; a size of 0 would repeat
        // the same record for ever. Sizes must be multiples of 4, and the record must end within
        // the data.
        if (head.size() < 8 || size < 8 || size % 4 != 0 || size > bytes.size() - at)
            return false;
        const Record record(bytes.sliced(at, size));
        const std::uint32_t type = record.type();
        // The first comparison requires a header at the start and refuses one anywhere else. The
        // size test precedes contentSound, whose checks count on the fixed fields being present.
        if ((at == 0) != (type == kHeader) || size < fixedSize(type) || !contentSound(record))
            return false;
        // Has to happen before the index check, and the header comes first, so later records are
        // compared with its handle count and not with the initial 0.
        if (type == kHeader)
            handles = record.u16(56);
        if (!objectIndexSound(record, handles))
            return false;
        // Bytes after the end record are not examined.
        if (type == kEof)
            return true;
        at += size;
    }
    // The data ran out before an end record; empty input also ends here.
    return false;
}
