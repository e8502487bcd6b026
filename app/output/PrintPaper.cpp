/*
 * Keeps the chosen print paper in the profile as a number. printPaperChoices() is both the list on
 * offer and the check on reading: setPrintPaper() stores any value, and printPaper() returns 0 for
 * one that is not in the list, such as 11, or not a number.
 */
#include "app/output/PrintPaper.h"

#include "platform/profile/Profile.h"

#include <algorithm>

namespace {

const QString kPaperValue = QStringLiteral("Print Paper");

}  // namespace

QList<PrintPaperChoice> printPaperChoices()
{
    // Paper size codes: A4 9, B4 12, A3 8.
    return {{0, QStringLiteral("フォームの用紙(B4)")},
            {9, QStringLiteral("A4 (縮小)")},
            {12, QStringLiteral("B4")},
            {8, QStringLiteral("A3 (拡大)")}};
}

int printPaper(const Profile& profile)
{
    bool number = false;
    const int paper = profile.getString(Profile::application(), kPaperValue).toInt(&number);
    const QList<PrintPaperChoice> choices = printPaperChoices();
    const bool offered = std::any_of(choices.begin(), choices.end(), [&](const auto& c) { return c.paper == paper; });
    return number && offered ? paper : 0;
}

void setPrintPaper(Profile& profile, int paper)
{
    profile.writeString(Profile::application(), kPaperValue, QString::number(paper));
}
