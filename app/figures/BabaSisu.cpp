#include "app/figures/BabaSisu.h"

#include "app/data/TextLine.h"
#include "app/data/TextToInt.h"
#include "app/resources/StringTable.h"
#include "platform/sjis/Sjis.h"
#include "platform/ui/UserInterface.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace {

void showOpenFailure()
{
    ui::message(LoadString(106));
}

}  // namespace

void CBabaSisu::Load(QIODevice& device)
{
    while (!device.atEnd()) {
        const QString line = sjis::toUnicode(ReadTextLine(device));
        if (line.startsWith(QLatin1String("END")))
            break;
        const qsizetype keyEnd = line.indexOf(QLatin1Char(','));
        if (keyEnd < 0)
            continue;  // no values on the line: nothing to register
        const QString rest = line.mid(keyEnd + 1);
        const qsizetype turfEnd = rest.indexOf(QLatin1Char(','));
        CBabaSisuEntry entry;
        entry.turf = turfEnd < 0 ? rest : rest.left(turfEnd);
        entry.dirt = turfEnd < 0 ? QString() : rest.mid(turfEnd + 1);
        m_entries.insert(line.left(keyEnd), entry);
    }
}

bool CBabaSisu::LoadBabaSisu(const QString& path)
{
    m_path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showOpenFailure();
        return false;
    }
    Load(file);
    if (file.error() != QFileDevice::NoError) {
        showOpenFailure();
        return false;
    }
    return true;
}

bool CBabaSisu::Save(QIODevice& device) const
{
    QStringList keys = m_entries.keys();
    std::sort(keys.begin(), keys.end());
    QByteArray text;
    for (const QString& key : keys) {
        const CBabaSisuEntry& entry = m_entries[key];
        text += sjis::fromUnicode(key + QLatin1Char(',') + entry.turf + QLatin1Char(',') + entry.dirt);
        text += "\r\n";
    }
    text += "END\r\n";
    return device.write(text) == text.size();
}

bool CBabaSisu::SaveBabaSisu() const
{
    // QSaveFile alone would commit a file whose buffered write failed at close: flush first.
    QSaveFile file(m_path);
    const bool saved = file.open(QIODevice::WriteOnly) && Save(file) && file.flush() && file.commit();
    if (!saved)
        showOpenFailure();
    return saved;
}

void CBabaSisu::SetBabaSisu(const QString& date, const QString& course, const QString& turf,
                            const QString& dirt)
{
    const QString key = date + course;
    if (m_entries.contains(key)
        && ui::message(LoadString(108), ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return;
    m_entries.insert(key, CBabaSisuEntry{turf, dirt});
}

QString CBabaSisu::KeyDate(const QString& date)
{
    if (date.size() == 8 && (date.startsWith(QLatin1String("19")) || date.startsWith(QLatin1String("20"))))
        return date.right(6);
    return date;
}

int CBabaSisu::GetBabaSisu(const QString& date, const QString& course, int surface) const
{
    const auto it = m_entries.constFind(KeyDate(date) + course);
    if (it == m_entries.constEnd())
        return kNotRegistered;
    const QString& text = surface == Dirt ? it->dirt : it->turf;
    if (text == QLatin1String("*"))
        return 0;
    return TextToInt(QStringView(text));
}
