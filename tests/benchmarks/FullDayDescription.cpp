// full_day_description > full-day.json: the benchmarks' full race day for pertn-datagen, so
// that a whole command can be timed on the same day (docs/performance.md).
#include "benchmarks/FullDay.h"

#include <QJsonDocument>

#include <cstdio>

int main()
{
    const QByteArray json = QJsonDocument(benchday::fullDayDescription()).toJson(QJsonDocument::Compact);
    return std::fwrite(json.constData(), 1, json.size(), stdout) == static_cast<size_t>(json.size()) ? 0 : 1;
}
