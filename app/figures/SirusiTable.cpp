/*
 * Holds the marks in a hash and reads and writes them as CP932 lines. set notes each touched key
 * in m_changed; saveSirusi reads the file again under the lock, applies just those keys to it and
 * takes over the merged result, so marks saved by another process survive. loadSirusi has to run
 * before saveSirusi, because it sets the path.
 */
#include "app/figures/SirusiTable.h"

#include "app/data/Kaisai.h"
#include "app/data/TextToInt.h"
#include "platform/files/LockedUpdate.h"
#include "platform/sjis/Sjis.h"
#include "platform/ui/UserInterface.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// A season's marks of every race are well under a megabyte.
constexpr qint64 kMaxTableBytes = 32 * 1024 * 1024;
// Another process holds the lock only while it saves: a few milliseconds.
constexpr int kLockWaitMs = 10000;
// Race key, comma, horse number, comma and registration number make 30 bytes, so the comma before
// the mark is at offset 30.
constexpr qsizetype kKeyLength = 16 + 1 + 2 + 1 + 10;

// Accepts ASCII digits only, where QChar::isDigit would also take full-width ones; an empty text
// fails.
bool allDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The mark of an entry line, nullopt for any other line.
std::optional<std::pair<QByteArray, Sirusi>> entryOf(const QByteArray& line)
{
    static const QRegularExpression key(QStringLiteral("\\A[0-9]{16},[0-9]{2},[0-9]{10}\\z"));
    // The length test must come first, as it makes the access at kKeyLength valid.
    if (line.size() <= kKeyLength || line.at(kKeyLength) != ',')
        return std::nullopt;
    const QByteArray keyPart = line.left(kKeyLength);
    if (!key.match(QString::fromLatin1(keyPart)).hasMatch())
        return std::nullopt;
    const QByteArrayView markBytes = QByteArrayView(line).sliced(kKeyLength + 1);
    const std::optional<Sirusi> sirusi = sirusiFromText(sjis::toUnicode(markBytes));
    // Encoding the mark again and comparing accepts only lines that save would write with the same
    // bytes; the others are kept untouched.
    if (!sirusi || *sirusi == Sirusi::None || sjis::fromUnicode(sirusiText(*sirusi)) != markBytes)
        return std::nullopt;
    return std::pair{keyPart, *sirusi};
}

void showSaveFailure(const QString& path)
{
    ui::message(QStringLiteral("印ﾌｧｲﾙを保存できませんでした。\n%1").arg(path));
}

}  // namespace

QByteArray SirusiTable::key(const CKaisai& kaisai, int raceNum, const QString& umaban, const QString& ketto)
{
    const QString raceKey = kaisai.year() + kaisai.monthDay() + twoDigits(kaisai.jyoCode())
        + twoDigits(textToInt(QStringView(kaisai.kai()))) + twoDigits(textToInt(QStringView(kaisai.nichi())))
        + twoDigits(raceNum);
    const int number = textToInt(QStringView(umaban));
    // twoDigits pads but does not cut, so a race number of 100 makes the key 17 long and is
    // rejected here.
    if (raceKey.size() != 16 || !allDigits(raceKey) || ketto.size() != 10 || !allDigits(ketto) || number < 1
        || number > 99)
        return {};
    return (raceKey + QLatin1Char(',') + twoDigits(number) + QLatin1Char(',') + ketto).toLatin1();
}

void SirusiTable::load(QByteArrayView bytes)
{
    m_entries.clear();
    m_kept.clear();
    for (QByteArrayView rest = bytes; !rest.isEmpty();) {
        const qsizetype end = rest.indexOf('\n');
        // A last line without a line break is taken whole.
        QByteArray line = (end < 0 ? rest : rest.first(end)).toByteArray();
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        // When a key occurs twice, the later line wins.
        if (const auto entry = entryOf(line))
            m_entries.insert(entry->first, entry->second);
        else
            m_kept.append(line);
    }
}

bool SirusiTable::loadSirusi(const QString& path)
{
    m_path = path;
    m_changed.clear();
    // Cleared before the file is looked at, so no marks of an earlier path remain if it is missing
    // or unreadable.
    load({});
    if (!QFileInfo::exists(path))
        return true;
    const std::optional<QByteArray> bytes = files::readBounded(path, kMaxTableBytes);
    if (!bytes) {
        ui::message(QStringLiteral("印ﾌｧｲﾙを読めませんでした。\n%1").arg(path));
        return false;
    }
    load(*bytes);
    return true;
}

void SirusiTable::set(const QByteArray& key, Sirusi sirusi)
{
    // key returns an empty array for a runner it cannot identify; such a mark is dropped.
    if (key.isEmpty())
        return;
    if (sirusi == Sirusi::None)
        m_entries.remove(key);
    else
        m_entries.insert(key, sirusi);
    // A cleared mark is noted too, otherwise the save would bring it back from the file.
    m_changed.insert(key);
}

QByteArray SirusiTable::save() const
{
    QList<QByteArray> keys = m_entries.keys();
    // QHash has no fixed order; sorting makes equal tables give equal files.
    std::sort(keys.begin(), keys.end());
    QByteArray text;
    for (const QByteArray& key : keys)
        text += key + ',' + sjis::fromUnicode(sirusiText(m_entries.value(key))) + "\r\n";
    for (const QByteArray& line : m_kept) {
        // A kept line never holds a line break: it was one line when it was read.
        text += line + "\r\n";
    }
    return text;
}

bool SirusiTable::saveSirusi()
{
    SirusiTable current;
    const bool saved = files::updateLocked(m_path, kMaxTableBytes, kLockWaitMs,
                                           [this, &current](const std::optional<QByteArray>& now) {
                                               if (now)
                                                   current.load(*now);
                                               // get returns None for a cleared key, which set
                                               // turns into a removal.
                                               for (const QByteArray& key : m_changed)
                                                   current.set(key, get(key));
                                               return std::optional<QByteArray>(current.save());
                                           });
    if (!saved) {
        showSaveFailure(m_path);
        return false;
    }
    // Reached only after a successful save; after a failure m_changed stays filled and the next
    // save tries again.
    m_entries = current.m_entries;
    m_kept = current.m_kept;
    m_changed.clear();
    return true;
}
