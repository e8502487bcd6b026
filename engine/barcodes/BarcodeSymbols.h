#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <vector>

// The five symbologies: what they accept, the text they encode and the bars and spaces of it.
namespace mlbarcode {

enum Symbology { kEan13 = 1, kEan8 = 2, kCode39 = 3, kCodabar = 4, kInterleaved25 = 5 };

bool isSymbology(int symbology);
// Code 39 and Codabar have an optional check character, a gap between characters and two widths.
bool hasCharacterGap(int symbology);
bool isEan(int symbology);

// The encoded text (check and start/stop characters added) or the failure: ML_ERR_BARCODE_CHAR
// for a character the symbology does not have, ML_ERR_BARCODE_LENGTH for a length it refuses.
struct Encoded {
    QByteArray text;
    int error = 0;
};
Encoded encode(int symbology, QByteArrayView code, bool check);

// The modulus-10 check digit of digits, weights 3 and 1 from the right.
char modulus10(QByteArrayView digits);

// One element: a bar or a space of a width class. EAN classes are module counts 1 to 4; the other
// symbologies have 1 narrow and 2 wide. A gap element is the space between two characters.
struct Element {
    bool bar = false;
    int widthClass = 1;
    bool gap = false;
    bool operator==(const Element&) const = default;
};
// The elements of an encoded text, left to right; empty for a text `encode` did not make.
std::vector<Element> elements(int symbology, QByteArrayView encoded);

// Element widths in device pixels: bars of class 1 to 4 and spaces of class 1 to 4, and the gap.
struct Widths {
    int bar[4] = {};
    int space[4] = {};
    int gap = 0;
};
// The defaults from the module M (pixels, at least 1), with the gap given (pixels) or derived.
Widths defaultWidths(int symbology, int module, int gap);
int elementWidth(const Widths& widths, const Element& element);

// The widths list: up to eight decimal numbers separated by ","; nullopt for another text.
std::optional<std::vector<std::int64_t>> parseWidths(QByteArrayView text);

}  // namespace mlbarcode
