/*
 * Fills a hash from registration number to horse. Loading by path or device ends in the overload
 * for bytes, which adds to the horses already there. Each horse shares the loaded bytes, so a
 * single copy kept elsewhere holds the whole file in memory.
 */
#include "app/data/HorseFile.h"

#include "app/data/DataFileOpen.h"

#include <QFile>

const QString& CHorseFile::fileName()
{
    static const QString name = QStringLiteral("JRACUMAJ.DAT");
    return name;
}

bool CHorseFile::LoadHorses(QIODevice& device)
{
    if (!device.isReadable())
        return false;
    LoadHorses(device.readAll());
    return true;
}

void CHorseFile::LoadHorses(const QByteArray& bytes)
{
    // The division drops an incomplete last record: 6000 bytes give 2 records and leave 238 bytes
    // unread.
    const qsizetype records = bytes.size() / CHorse::kRecordLength;
    m_horses.reserve(m_horses.size() + records);
    for (qsizetype index = 0; index < records; ++index) {
        CHorse horse = CHorse::fromFile(bytes, index * CHorse::kRecordLength);
        // Copied first, because ketto() refers into the horse that is moved from in the next line.
        const QString ketto = horse.ketto();
        m_horses.insert(ketto, std::move(horse));
    }
}

bool CHorseFile::LoadHorses(const QString& path)
{
    m_path = path;
    QFile file(path);
    return openDataFile(file) && LoadHorses(file);
}

bool CHorseFile::clearAndRemove()
{
    // The horses are gone even when false is returned; the result speaks only of the file.
    clear();
    return !m_path.isEmpty() && QFile::remove(m_path);
}

const CHorse* CHorseFile::FindHorse(const QString& ketto) const
{
    const auto it = m_horses.constFind(ketto);
    // The pointer leads into the hash, so do not keep it across a load or a clear.
    return it == m_horses.constEnd() ? nullptr : &it.value();
}
