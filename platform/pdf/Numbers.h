#pragma once

#include <QByteArray>

namespace pdf {

// A number as a content operand followed by a space: at most nine significant digits, the
// fraction cut (not rounded) after them, so that a page states its coordinates exactly as the
// PDFs the program wrote before did and renders to the same pixels.
void appendReal(QByteArray& out, double value);
void appendInt(QByteArray& out, long long value);
// The same written at `out`, which has room for kNumberRoom characters; returns the end.
constexpr int kNumberRoom = 32;
char* writeReal(char* out, double value);

}  // namespace pdf
