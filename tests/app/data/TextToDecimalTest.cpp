/*
 * Checks that textToDecimal reads the number at the start of a text, ignores what follows it and
 * gives 0 where none leads.
 */
#include "app/data/TextToDecimal.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

namespace {

TEST(TextToDecimal, LeadingNumberOrZero)
{
    // Values are plain decimals, so "2.100" is 2.1 and ranks below "2.27".
    const QList<std::pair<QString, double>> cases{
        {QStringLiteral("2.27"), 2.27},   {QStringLiteral("2.3"), 2.3},     {QStringLiteral("2.100"), 2.1},
        {QStringLiteral("2.28\n"), 2.28}, {QStringLiteral("  +2.5x"), 2.5}, {QStringLiteral("-1.5"), -1.5},
        {QStringLiteral("1e2"), 100.0},   {QStringLiteral(".5"), 0.5},      {QStringLiteral(""), 0.0},
        {QStringLiteral("Ver.2"), 0.0},   {QStringLiteral("+-2"), 0.0},     {QStringLiteral("２．３"), 0.0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(textToDecimal(text), value) << text.toStdString();
}

}  // namespace
