/*
 * Keeps a table of turf and dirt index texts under a key of short date and course code, and reads
 * and writes it as comma-separated lines closed by END. Registering changes only the table in
 * memory and notes the key; SaveBabaSisu then reads the file again under a lock and puts just the
 * noted entries on top. What another process saved in the meantime therefore stays. Lookups
 * shorten a full date first, so both date forms reach the same entry.
 */
#include "app/figures/BabaSisu.h"

#include "app/data/DateDigits.h"
#include "app/data/TextLine.h"
#include "app/data/TextToInt.h"
#include "app/resources/StringTable.h"
#include "platform/files/LockedUpdate.h"
#include "platform/files/ReplaceFile.h"
#include "platform/sjis/Sjis.h"
#include "platform/ui/UserInterface.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Another process holds the lock only while it saves: a few milliseconds.
constexpr int kLockWaitMs = 10000;
// Years of track indexes of every course are a few megabytes.
constexpr qint64 kMaxTableBytes = 64 * 1024 * 1024;
constexpr int kFirstJyoCode = 1;
constexpr int kLastJyoCode = 10;

void showOpenFailure()
{
    ui::message(loadString(106));
}

// The bytes of a key or value text: ASCII as it is, anything else as CP932.
QByteArray bytesOf(const QString& text)
{
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii ? text.toLatin1() : sjis::fromUnicode(text);
}

bool hasLineBreak(QByteArrayView text)
{
    return text.contains('\r') || text.contains('\n');
}

// Tells whether load() would give the entry back unchanged. A comma in dirt does no harm, since
// load() splits at the first two commas only and dirt takes the rest of the line.
bool readsBackAsItself(const QByteArray& key, const CBabaSisuEntry& entry)
{
    return !key.contains(',') && !key.startsWith("END") && !hasLineBreak(key) && !entry.turf.contains(',')
        && !hasLineBreak(entry.turf) && !hasLineBreak(entry.dirt);
}

bool isJyoCode(const QString& course)
{
    // The end anchor \z refuses a trailing line break, which $ would let through. "05" passes, "5"
    // and "11" do not.
    static const QRegularExpression twoDigits(QStringLiteral("\\A[0-9]{2}\\z"));
    if (!twoDigits.match(course).hasMatch())
        return false;
    const int code = course.toInt();
    return code >= kFirstJyoCode && code <= kLastJyoCode;
}

bool isSisuText(const QString& text)
{
    // A lone "*" or up to five digits with an optional sign, so an accepted number fits an int.
    static const QRegularExpression sisu(QStringLiteral("\\A(\\*|[-+]?[0-9]{1,5})\\z"));
    return sisu.match(text).hasMatch();
}

// A temporary of QSaveFile beside the table: its name, a dot and six letters or digits
// ("BabaSisu.csv.AbC123").
bool isTemporaryOf(const QString& name, const QString& table)
{
    constexpr qsizetype kSuffix = 6;
    // The length is compared first, which keeps the access to name[table.size()] in range.
    if (name.size() != table.size() + 1 + kSuffix || !name.startsWith(table) || name[table.size()] != u'.')
        return false;
    return std::all_of(name.end() - kSuffix, name.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    });
}

// Removes the temporaries that a save killed before its rename left. Called under the save's
// lock only: then no other save is between its link and its rename.
void removeStaleTemporaries(const QString& path)
{
    const QFileInfo table(files::realPath(path));
    QDir folder = table.absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (isTemporaryOf(name, table.fileName()))
            folder.remove(name);
    }
}

}  // namespace

void CBabaSisu::load(QIODevice& device)
{
    while (!device.atEnd()) {
        const QByteArray line = readTextLine(device);
        if (line.startsWith("END"))
            break;
        const qsizetype keyEnd = line.indexOf(',');
        if (keyEnd < 0 || line.contains('\r'))
            continue;  // nothing to register, or damage no save of ours writes
        const QByteArray rest = line.mid(keyEnd + 1);
        const qsizetype turfEnd = rest.indexOf(',');
        CBabaSisuEntry entry;
        // A line with a single comma has a turf value only; its dirt value is left empty.
        entry.turf = turfEnd < 0 ? rest : rest.left(turfEnd);
        entry.dirt = turfEnd < 0 ? QByteArray() : rest.mid(turfEnd + 1);
        // The last line of a key wins when the file holds it twice.
        m_entries.insert(line.left(keyEnd), entry);
    }
}

bool CBabaSisu::LoadBabaSisu(const QString& path)
{
    // Kept even when opening fails, because SaveBabaSisu writes to this path.
    m_path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showOpenFailure();
        return false;
    }
    load(file);
    // Entries read before the error stay in the table, though the result is false.
    if (file.error() != QFileDevice::NoError) {
        showOpenFailure();
        return false;
    }
    return true;
}

bool CBabaSisu::save(QIODevice& device) const
{
    QList<QByteArray> keys = m_entries.keys();
    // Sorting by key makes equal tables give equal files.
    std::sort(keys.begin(), keys.end());
    QByteArray text;
    for (const QByteArray& key : keys) {
        const CBabaSisuEntry& entry = m_entries[key];
        // One unfit entry is left out by itself; written, it could split its line or end the table
        // early for the next load.
        if (!readsBackAsItself(key, entry))
            continue;
        text += key + ',' + entry.turf + ',' + entry.dirt + "\r\n";
    }
    text += "END\r\n";
    return device.write(text) == text.size();
}

bool CBabaSisu::SaveBabaSisu() const
{
    // The function passed here builds the new content from the file's present bytes, or from no
    // value when there is no file, and returns no value when the text cannot be written.
    const bool saved = files::updateLocked(
        m_path, kMaxTableBytes, kLockWaitMs, [this](const std::optional<QByteArray>& now) -> std::optional<QByteArray> {
            removeStaleTemporaries(m_path);
            CBabaSisu current;
            if (now) {
                QBuffer file;
                file.setData(*now);
                file.open(QIODevice::ReadOnly);
                current.load(file);
            } else {
                current.m_entries = m_entries;  // removed since the start: write back what was read then
            }
            // Only the keys registered here replace those of the file. They stay noted after a
            // save, so a later save applies them again.
            for (const QByteArray& key : m_registered)
                current.m_entries.insert(key, m_entries.value(key));
            QBuffer text;
            text.open(QIODevice::WriteOnly);
            if (!current.save(text))
                return std::nullopt;
            return text.data();
        });
    if (!saved)
        showOpenFailure();
    return saved;
}

CBabaSisu::Toroku CBabaSisu::SetBabaSisu(const QString& date, const QString& course, const QString& turf,
                                         const QString& dirt)
{
    // Checked before any question is asked or entry changed, so a refused call leaves the table as
    // it was.
    if (!isShortDateDigits(date) || !isJyoCode(course) || !isSisuText(turf) || !isSisuText(dirt)) {
        ui::message(QStringLiteral("馬場指数を登録できません。日付・場ｺｰﾄﾞ・指数が正しくありません。\n"
                                   "[ 日付 %1 場 %2 芝 %3 ﾀﾞｰﾄ %4 ]")
                        .arg(printableText(date), printableText(course), printableText(turf), printableText(dirt)));
        return Toroku::Refused;
    }
    const QByteArray key = (date + course).toLatin1();
    // The question comes up only for a key that is already there; any answer but Yes keeps the old
    // values.
    if (m_entries.contains(key)
        && ui::message(loadString(108), ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return Toroku::Kept;
    m_entries.insert(key, CBabaSisuEntry{turf.toLatin1(), dirt.toLatin1()});
    m_registered.insert(key);
    return Toroku::Registered;
}

QString CBabaSisu::keyDate(const QString& date)
{
    // "20240106" becomes "240106". The length test leaves a six-digit date alone even if it starts
    // with "19" or "20".
    if (date.size() == 8 && (date.startsWith(QLatin1String("19")) || date.startsWith(QLatin1String("20"))))
        return date.right(6);
    return date;
}

int CBabaSisu::GetBabaSisu(const QString& date, const QString& course, int surface) const
{
    const auto it = m_entries.constFind(bytesOf(keyDate(date) + course));
    // A missing entry gives its own code, since 0 is a valid index and also what "*" yields.
    if (it == m_entries.constEnd())
        return kNotRegistered;
    // Any surface other than Dirt reads the turf value.
    const QByteArray& text = surface == Dirt ? it->dirt : it->turf;
    if (text == "*")
        return 0;
    return textToInt(QByteArrayView(text));
}
