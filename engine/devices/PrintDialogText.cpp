/*
 * Reads the numbers a print dialog opens with from a comma-separated text, and writes the user's
 * choice back as such a text. Parts are read from left to right into fixed places, so a part's
 * position decides its meaning.
 */
#include "engine/devices/PrintDialogText.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace mlprintdialog {
namespace {

constexpr qsizetype kMaxPart = 9;
constexpr int kMaxNumber = 32767;

// The leading decimal number of a part, as the C library reads one; nine characters cannot overflow.
int numberOf(QByteArrayView part)
{
    // Nine characters make at most 999999999, which fits an int; blanks and a sign use up some of
    // the nine.
    const QByteArrayView head = part.first(std::min(part.size(), kMaxPart));
    qsizetype at = 0;
    while (at < head.size() && (head[at] == ' ' || head[at] == '\t'))
        ++at;
    const bool negative = at < head.size() && head[at] == '-';
    if (at < head.size() && (head[at] == '-' || head[at] == '+'))
        ++at;
    int value = 0;
    for (; at < head.size() && head[at] >= '0' && head[at] <= '9'; ++at)
        value = value * 10 + (head[at] - '0');
    // So "-5" gives 0 and "40000" gives 32767.
    return std::clamp(negative ? -value : value, 0, kMaxNumber);
}

}  // namespace

Presets parsePresets(QByteArrayView text)
{
    Presets presets;
    const std::array<int*, 5> targets{&presets.minPage, &presets.maxPage, &presets.firstPage, &presets.lastPage,
                                      &presets.copies};
    std::size_t given = 0;
    qsizetype start = 0;
    while (given < targets.size() && start < text.size()) {
        const qsizetype comma = text.indexOf(',', start);
        const qsizetype end = comma < 0 ? text.size() : comma;
        // With "5,,7" only minPage is set; the empty second part ends the loop and the 7 is not
        // read.
        if (end == start)
            break;
        *targets[given++] = numberOf(text.sliced(start, end - start));
        if (comma < 0)
            break;
        start = comma + 1;
    }
    // "10,20,5,30,2" opens with pages 10 to 20.
    if (given == targets.size()) {
        presets.firstPage = std::max(presets.firstPage, presets.minPage);
        presets.lastPage = std::min(presets.lastPage, presets.maxPage);
    }
    presets.copies = std::max(presets.copies, 1);
    return presets;
}

QByteArray choiceText(QByteArrayView device, int firstPage, int lastPage, int copies)
{
    // Three shorts with their commas take at most 21 characters and the terminator, so the text is
    // not cut.
    std::array<char, 32> numbers{};
    const int length = std::snprintf(numbers.data(), numbers.size(), ",%hd,%hd,%hd", static_cast<short>(firstPage),
                                     static_cast<short>(lastPage), static_cast<short>(copies));
    return device.toByteArray().append(numbers.data(), length);
}

}  // namespace mlprintdialog
