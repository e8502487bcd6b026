#pragma once

// Record layouts of the form file, shared by the engine's loader and the form compiler.
// All integers little-endian; offsets in bytes from the start of their record.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace mlform {

inline constexpr std::uint16_t kMagicA = 0x5F29;
inline constexpr std::uint16_t kMagicB = 0x5F2C;
inline constexpr std::uint16_t kVersion101 = 101;
inline constexpr std::uint16_t kVersion201 = 201;

inline constexpr int kHeaderSize201 = 616;
inline constexpr int kHeaderSize101 = 416;
// A version 101 header stops after byte 391 and carries the six words of offsets 592..615 next.
inline constexpr int kHeader101Head = 392;
inline constexpr int kHeaderTail = 24;
inline constexpr int kHeaderTailOffset = 592;

inline constexpr int kMaxPages = 10000;
inline constexpr int kMaxFonts = 10000;

inline constexpr int kPageRecordSize = 44;
inline constexpr int kFontRecordSize = 42;
inline constexpr int kPageHeaderSize = 92;
inline constexpr int kPageHeaderWords = 23;

enum Kind : int { kDrawList = 0, kGroup, kLine, kBox, kCircle, kArc, kPolygon, kText, kData, kGrid, kBig, kKindCount };

inline constexpr std::array<int, kKindCount> kRecordSize = {12, 92, 40, 48, 44, 60, 108, 104, 108, 104, 108};
// Names used in source files and in draw error messages; the draw list has none of its own.
inline constexpr std::array<std::string_view, kKindCount> kKindName = {
    "", "GROUP", "LINE", "BOX", "CIRCLE", "ARC", "POLYGON", "TEXT", "DATA", "GRID", "BIG"};

// Runs of consecutive records: a text, a member list or a point list continues in the records that follow.
inline constexpr int kTextChunk = 32;  // TEXT and DATA
inline constexpr int kGridChunk = 56;
inline constexpr int kBigChunk = 70;
inline constexpr int kGroupMembersPerRecord = 10;
inline constexpr int kPolygonPointsPerRecord = 7;
inline constexpr int kDataSlotBytes = 32;
inline constexpr int kGridRows = 100;

enum class Type { I16, U16, I32, U32, U8, Bytes };

struct Field {
    std::string_view name;
    int offset;
    Type type;
    int width;  // bytes; for Bytes the room in the record
};

constexpr int fieldOffset(std::span<const Field> fields, std::string_view name)
{
    for (const Field& f : fields)
        if (f.name == name)
            return f.offset;
    // Not a constant expression: a misspelt name stops the build where it is used.
    throw "no such field";
}

// Form header, version 201 offsets.
inline constexpr Field kHeaderFields[] = {
    {"magic", 0, Type::U16, 2},           {"version", 2, Type::U16, 2},       {"check", 4, Type::I32, 4},
    {"title1", 8, Type::Bytes, 33},       {"title2", 41, Type::Bytes, 33},    {"title3", 74, Type::Bytes, 33},
    {"lineStart", 331, Type::Bytes, 193}, {"lineEnd", 524, Type::Bytes, 68},  {"pageCount", 592, Type::I32, 4},
    {"fontCount", 596, Type::I32, 4},     {"patternText", 600, Type::I32, 4}, {"clipText", 604, Type::I32, 4},
    {"colorMode", 608, Type::I32, 4},     {"base", 612, Type::I32, 4},
};

inline constexpr Field kPageRecordFields[] = {
    {"offset", 0, Type::I32, 4},
    {"key", 8, Type::Bytes, 36},
};

inline constexpr Field kFontFields[] = {
    {"number", 0, Type::I16, 2},  {"trueType", 2, Type::I16, 2},    {"nameLength", 4, Type::I16, 2},
    {"name", 6, Type::Bytes, 34}, {"pitchFamily", 40, Type::U8, 1}, {"charSet", 41, Type::U8, 1},
};

// Page header words 11 to 18 by name; words 0 to 10 are the object counts.
inline constexpr Field kPageHeaderFields[] = {
    {"paper", 44, Type::I32, 4},  {"orientation", 48, Type::I32, 4}, {"width", 52, Type::I32, 4},
    {"height", 56, Type::I32, 4}, {"offsetX", 68, Type::I32, 4},     {"offsetY", 72, Type::I32, 4},
};

inline constexpr Field kDrawListFields[] = {
    {"used", 0, Type::I16, 2},
    {"kind", 2, Type::I16, 2},
    {"index", 8, Type::I32, 4},
};

inline constexpr Field kGroupFields[] = {
    {"valid", 0, Type::I16, 2},           {"damaged", 2, Type::I16, 2},           {"memberCount", 12, Type::I32, 4},
    {"memberKinds", 32, Type::Bytes, 20}, {"memberIndexes", 52, Type::Bytes, 40},
};

inline constexpr Field kLineFields[] = {
    {"valid", 0, Type::I16, 2},  {"damaged", 2, Type::I16, 2},  {"bkMode", 6, Type::I16, 2}, {"pen", 12, Type::I32, 4},
    {"x", 16, Type::I32, 4},     {"y", 20, Type::I32, 4},       {"dx", 24, Type::I32, 4},    {"dy", 28, Type::I32, 4},
    {"color", 32, Type::U32, 4}, {"bkColor", 36, Type::U32, 4},
};

inline constexpr Field kBoxFields[] = {
    {"valid", 0, Type::I16, 2},   {"damaged", 2, Type::I16, 2},  {"bkMode", 6, Type::I16, 2},
    {"brush", 8, Type::I16, 2},   {"corners", 14, Type::U16, 2}, {"pen", 16, Type::I32, 4},
    {"x", 20, Type::I32, 4},      {"y", 24, Type::I32, 4},       {"width", 28, Type::I32, 4},
    {"height", 32, Type::I32, 4}, {"color", 36, Type::U32, 4},   {"bkColor", 40, Type::U32, 4},
    {"radius", 44, Type::I32, 4},
};

inline constexpr Field kCircleFields[] = {
    {"valid", 0, Type::I16, 2},  {"damaged", 2, Type::I16, 2},  {"bkMode", 6, Type::I16, 2},
    {"brush", 8, Type::I16, 2},  {"pen", 16, Type::I32, 4},     {"x", 20, Type::I32, 4},
    {"y", 24, Type::I32, 4},     {"width", 28, Type::I32, 4},   {"height", 32, Type::I32, 4},
    {"color", 36, Type::U32, 4}, {"bkColor", 40, Type::U32, 4},
};

inline constexpr Field kArcFields[] = {
    {"valid", 0, Type::I16, 2},    {"damaged", 2, Type::I16, 2}, {"bkMode", 6, Type::I16, 2},
    {"brush", 8, Type::I16, 2},    {"shape", 14, Type::I16, 2},  {"pen", 16, Type::I32, 4},
    {"x", 20, Type::I32, 4},       {"y", 24, Type::I32, 4},      {"width", 28, Type::I32, 4},
    {"height", 32, Type::I32, 4},  {"startX", 36, Type::I32, 4}, {"startY", 40, Type::I32, 4},
    {"endX", 44, Type::I32, 4},    {"endY", 48, Type::I32, 4},   {"color", 52, Type::U32, 4},
    {"bkColor", 56, Type::U32, 4},
};

inline constexpr Field kPolygonFields[] = {
    {"valid", 0, Type::I16, 2},       {"damaged", 2, Type::I16, 2},     {"bkMode", 6, Type::I16, 2},
    {"brush", 8, Type::I16, 2},       {"lineType", 14, Type::I16, 2},   {"closed", 16, Type::I16, 2},
    {"pen", 20, Type::I32, 4},        {"x", 24, Type::I32, 4},          {"y", 28, Type::I32, 4},
    {"width", 32, Type::I32, 4},      {"height", 36, Type::I32, 4},     {"pointCount", 40, Type::I32, 4},
    {"pointsX", 44, Type::Bytes, 28}, {"pointsY", 72, Type::Bytes, 28}, {"color", 100, Type::U32, 4},
    {"bkColor", 104, Type::U32, 4},
};

// TEXT and DATA share this layout; a DATA record has four more bytes that nothing reads.
inline constexpr Field kTextFields[] = {
    {"valid", 0, Type::I16, 2},       {"damaged", 2, Type::I16, 2},   {"bkMode", 6, Type::I16, 2},
    {"brush", 8, Type::I16, 2},       {"align", 14, Type::I16, 2},    {"widthPercent", 16, Type::I16, 2},
    {"font", 18, Type::I16, 2},       {"angle", 20, Type::I16, 2},    {"direction", 22, Type::I16, 2},
    {"size", 24, Type::I16, 2},       {"length", 26, Type::I16, 2},   {"lineSpacing", 28, Type::U8, 1},
    {"charSpacing", 29, Type::U8, 1}, {"bold", 30, Type::U8, 1},      {"italic", 31, Type::U8, 1},
    {"underline", 32, Type::U8, 1},   {"strike", 33, Type::U8, 1},    {"breakRules", 34, Type::U8, 1},
    {"justify", 35, Type::U8, 1},     {"lineMode", 36, Type::U8, 1},  {"outline", 37, Type::U8, 1},
    {"columns", 38, Type::U8, 1},     {"columnGap", 39, Type::U8, 1}, {"underlineGap", 40, Type::I16, 2},
    {"indent", 42, Type::I16, 2},     {"x", 44, Type::I32, 4},        {"y", 48, Type::I32, 4},
    {"width", 52, Type::I32, 4},      {"height", 56, Type::I32, 4},   {"color", 60, Type::U32, 4},
    {"bkColor", 64, Type::U32, 4},    {"chunk", 68, Type::Bytes, 32}, {"marginLeft", 100, Type::I16, 2},
    {"marginTop", 102, Type::I16, 2},
};

inline constexpr Field kGridFields[] = {
    {"valid", 0, Type::I16, 2},
    {"damaged", 2, Type::I16, 2},
    {"length", 10, Type::I16, 2},
    {"x", 12, Type::I32, 4},
    {"y", 16, Type::I32, 4},
    {"width", 20, Type::I32, 4},
    {"height", 24, Type::I32, 4},
    {"charSpacing", 30, Type::U8, 1},
    {"bold", 31, Type::U8, 1},
    {"italic", 32, Type::U8, 1},
    {"font", 34, Type::I16, 2},
    {"size", 36, Type::I16, 2},
    {"widthPercent", 38, Type::I16, 2},
    {"color", 40, Type::U32, 4},
    {"bkColor", 44, Type::U32, 4},
    {"chunk", 48, Type::Bytes, 56},
};

inline constexpr Field kBigFields[] = {
    {"valid", 0, Type::I16, 2},     {"damaged", 2, Type::I16, 2},  {"x", 12, Type::I32, 4},
    {"y", 16, Type::I32, 4},        {"width", 20, Type::I32, 4},   {"height", 24, Type::I32, 4},
    {"fixed", 28, Type::I16, 2},    {"content", 30, Type::I16, 2}, {"length", 34, Type::I16, 2},
    {"chunk", 36, Type::Bytes, 70},
};

// The fields of each object kind, in kind order.
inline constexpr std::array<std::span<const Field>, kKindCount> kObjectFields = {
    kDrawListFields, kGroupFields, kLineFields, kBoxFields,  kCircleFields, kArcFields,
    kPolygonFields,  kTextFields,  kTextFields, kGridFields, kBigFields};

// Offsets the engine reads by name.
namespace text {
inline constexpr int kValid = fieldOffset(kTextFields, "valid");
inline constexpr int kLength = fieldOffset(kTextFields, "length");
inline constexpr int kChunk = fieldOffset(kTextFields, "chunk");
inline constexpr int kX = fieldOffset(kTextFields, "x");
}  // namespace text
namespace grid {
inline constexpr int kLength = fieldOffset(kGridFields, "length");
inline constexpr int kChunk = fieldOffset(kGridFields, "chunk");
inline constexpr int kX = fieldOffset(kGridFields, "x");
}  // namespace grid
namespace big {
inline constexpr int kLength = fieldOffset(kBigFields, "length");
inline constexpr int kChunk = fieldOffset(kBigFields, "chunk");
inline constexpr int kX = fieldOffset(kBigFields, "x");
inline constexpr int kFixed = fieldOffset(kBigFields, "fixed");
inline constexpr int kContent = fieldOffset(kBigFields, "content");
inline constexpr int kBarcode = 11;
inline constexpr int kImage = 12;
inline constexpr int kGraph = 13;
}  // namespace big
namespace group {
inline constexpr int kMemberCount = fieldOffset(kGroupFields, "memberCount");
inline constexpr int kMemberKinds = fieldOffset(kGroupFields, "memberKinds");
inline constexpr int kMemberIndexes = fieldOffset(kGroupFields, "memberIndexes");
}  // namespace group
namespace drawlist {
inline constexpr int kUsed = fieldOffset(kDrawListFields, "used");
inline constexpr int kKind = fieldOffset(kDrawListFields, "kind");
inline constexpr int kIndex = fieldOffset(kDrawListFields, "index");
}  // namespace drawlist

// The check word at header offset 4: a 32-bit multiplicative hash of the four identifying values,
// computed in unsigned arithmetic (wrapping) and stored as the signed word of the same bits.
constexpr std::int32_t checkWord(std::uint16_t magic, std::uint16_t version, std::int32_t pageCount,
                                 std::int32_t fontCount)
{
    std::uint32_t h = 0x4D464D31u;  // "1MFM"
    for (std::uint32_t v :
         {std::uint32_t(magic), std::uint32_t(version), std::uint32_t(pageCount), std::uint32_t(fontCount)})
        h = (h ^ v) * 0x01000193u;
    return static_cast<std::int32_t>(h);
}

}  // namespace mlform
