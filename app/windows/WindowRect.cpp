/*
 * Writes a rectangle as four comma-separated numbers and reads it back, with right and bottom
 * exclusive in the text.
 */
#include "app/windows/WindowRect.h"

#include <QRegularExpression>

QString formatWindowRect(const QRect& rect)
{
    // QRect::right() is left + width - 1, so the edge is summed instead: left 10 and width 230
    // write 240.
    return QStringLiteral("%1,%2,%3,%4")
        .arg(rect.left())
        .arg(rect.top())
        .arg(rect.left() + rect.width())
        .arg(rect.top() + rect.height());
}

std::optional<QRect> parseWindowRect(const QString& text)
{
    // As "%d,%d,%d,%d" reads: blanks may precede each number, anything may follow the fourth.
    static const QRegularExpression format(
        QStringLiteral(R"(^\s*([+-]?\d+),\s*([+-]?\d+),\s*([+-]?\d+),\s*([+-]?\d+))"));
    const QRegularExpressionMatch m = format.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int left = m.captured(1).toInt();
    const int top = m.captured(2).toInt();
    const int right = m.captured(3).toInt();
    const int bottom = m.captured(4).toInt();
    // This constructor takes an inclusive corner: 10 and 240 give right 239, width 230.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}
