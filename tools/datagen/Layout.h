#pragma once

#include <QJsonObject>
#include <QtGlobal>

#include <array>
#include <span>
#include <vector>

// Record layouts of the four data files, as tables of named fields. A description names
// fields by these names; the encoder writes each one at its offset.
namespace datagen {

enum class Kind {
    Number,  // a number is written zero-padded to the width; a text is written as it stands
    Code,  // ASCII text, left-aligned, padded with blanks
    Name,  // CP932 text, padded with full-width blanks (one blank for an odd last byte)
    Payout,  // an array of numbers written into the parts' widths; a slot not given is all zeros
};

struct Field {
    const char* name;
    qsizetype offset;
    qsizetype width;
    Kind kind;
    int count = 1;  // repeated fields take an array, one slot per element
    std::array<int, 5> parts{};  // widths of the numbers of a payout entry
    const char* fallback = nullptr;  // a field whose value is taken when this one is absent
};

// A repeated group of blocks inside a record, for instance the runners of a race.
struct Blocks {
    const char* name;
    qsizetype offset;
    qsizetype stride;
    int count;
    std::vector<std::span<const Field>> fields;
};

struct Layout {
    qsizetype length;
    std::vector<std::span<const Field>> fields;
    std::vector<Blocks> blocks;
    // The field counting the blocks of the first group, filled with their number when absent.
    const char* countField = nullptr;
};

const Layout& raceCardLayout();
const Layout& horseLayout();
const Layout& seisekiLayout();
const Layout& haraiLayout();

}  // namespace datagen
