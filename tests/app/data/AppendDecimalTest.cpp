#include "app/data/AppendDecimal.h"

#include <QString>

#include <gtest/gtest.h>

#include <climits>

namespace {

// The outputs wrote their numbers with QByteArray::number and QString::arg; the bytes stay theirs.
TEST(AppendDecimal, WritesWhatQtWrote)
{
    for (const int value : {0, 7, -7, 42, 999, 1000, -1000, 123456789, INT_MAX, INT_MIN}) {
        for (const qsizetype width : {0, 1, 2, 3, 12}) {
            QByteArray bytes("x");
            appendDecimal(bytes, value, width);
            EXPECT_EQ(bytes, "x" + QStringLiteral("%1").arg(value, static_cast<int>(width)).toLatin1())
                << value << " in " << width;
        }
        QByteArray plain;
        appendDecimal(plain, value);
        EXPECT_EQ(plain, QByteArray::number(value));
    }
}

}  // namespace
