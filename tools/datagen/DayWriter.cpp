/*
 * Turns a day description into data files in three passes. The sections present are first made
 * into RecordsBuilders paired with file names, then each builder is encoded to collect problems,
 * and only when there are none are the files written. Meeting sections are flattened by
 * kaisaiRecords(), the others go through plainRecords().
 */
#include "tools/datagen/DayWriter.h"

#include "tools/datagen/RecordsBuilder.h"

#include <QDir>
#include <QJsonArray>

namespace datagen {
namespace {

// Meeting days with their races, flattened to one record per race.
RecordsBuilder kaisaiRecords(const Layout& layout, const QJsonArray& kaisaiList)
{
    RecordsBuilder builder(layout);
    for (const QJsonValue& value : kaisaiList) {
        QJsonObject kaisai = value.toObject();
        // take() removes the races from the copy, so the defaults hold just the meeting's own
        // fields.
        const QJsonArray races = kaisai.take(QLatin1String("races")).toArray();
        builder.setDefaults(kaisai);
        for (const QJsonValue& race : races)
            builder.addRecord(race.toObject());
    }
    return builder;
}

// No defaults are set here, so each payout record has to bring its own race key.
RecordsBuilder plainRecords(const Layout& layout, const QJsonArray& records)
{
    RecordsBuilder builder(layout);
    for (const QJsonValue& record : records)
        builder.addRecord(record.toObject());
    return builder;
}

}  // namespace

QString writeDay(const QJsonObject& day, const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return QStringLiteral("no such folder: %1").arg(folder);
    struct Output {
        const char* name;
        RecordsBuilder builder;
    };
    std::vector<Output> outputs;
    // An absent key gives an undefined value, so isArray() skips it just like a section of the
    // wrong type.
    const auto section = [&](const char* key) { return day.value(QLatin1String(key)); };
    if (section("raceCard").isArray())
        outputs.push_back({"JRACDEN1.DAT", kaisaiRecords(raceCardLayout(), section("raceCard").toArray())});
    if (section("horses").isArray())
        outputs.push_back({"JRACUMAJ.DAT", plainRecords(horseLayout(), section("horses").toArray())});
    if (section("results").isArray()) {
        const QJsonArray results = section("results").toArray();
        outputs.push_back({"JRACSEI1.DAT", kaisaiRecords(seisekiLayout(), results)});
        // An explicit payout section wins, even an empty one; this way JRACSEIH.DAT is listed at
        // most once.
        if (!section("payouts").isArray())
            outputs.push_back({"JRACSEIH.DAT", kaisaiRecords(haraiLayout(), results)});
    }
    if (section("payouts").isArray())
        outputs.push_back({"JRACSEIH.DAT", plainRecords(haraiLayout(), section("payouts").toArray())});
    // A description with a value that cannot be encoded writes no file at all.
    QStringList problems;
    // Encodes every output before the first is written; stopping at the first problem would hide
    // those of later files.
    for (const Output& output : outputs) {
        QStringList found;
        output.builder.bytes(&found);
        for (const QString& problem : found)
            problems << QStringLiteral("%1: %2").arg(QLatin1String(output.name), problem);
    }
    if (!problems.isEmpty())
        return problems.join(u'\n');
    for (const Output& output : outputs) {
        const QString path = dir.filePath(QLatin1String(output.name));
        if (!output.builder.write(path))
            return QStringLiteral("cannot write %1").arg(path);
    }
    return {};
}

}  // namespace datagen
