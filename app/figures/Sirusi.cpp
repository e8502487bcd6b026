/*
 * Converts a mark to its symbol and back through one table, whose positions are the numeric values
 * of Sirusi, so the two orders must stay the same.
 */
#include "app/figures/Sirusi.h"

namespace {

const std::array<QString, 7>& texts()
{
    static const std::array<QString, 7> kTexts{QString(),           QStringLiteral("◎"), QStringLiteral("○"),
                                               QStringLiteral("▲"), QStringLiteral("△"), QStringLiteral("☆"),
                                               QStringLiteral("×")};
    return kTexts;
}

}  // namespace

QString sirusiText(Sirusi sirusi)
{
    return texts().at(std::size_t(sirusi));
}

std::optional<Sirusi> sirusiFromText(const QString& text)
{
    // Starting at 0 lets an empty text match None.
    for (std::size_t k = 0; k < texts().size(); ++k) {
        if (texts()[k] == text)
            return Sirusi(k);
    }
    return std::nullopt;
}
