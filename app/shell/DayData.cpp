#include "app/shell/DayData.h"

#include "app/shell/RaceApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace {

std::array<QString, 4> dataFileNames()
{
    return {CRaceCardFile::FileName(), CHorseFile::FileName(), CSeisekiFile::FileName(), CHaraiFile::FileName()};
}

bool isDataFileName(const QString& name)
{
    for (const QString& dataFile : dataFileNames()) {
        if (name.compare(dataFile, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void removeDataFiles(const QString& folder)
{
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (isDataFileName(name))
            dir.remove(name);
    }
}

}  // namespace

CDayDataFiles::CDayDataFiles(QString tempDir) : m_tempDir(std::move(tempDir))
{
    removeDataFiles(m_tempDir);
}

CDayDataFiles::~CDayDataFiles()
{
    removeDataFiles(m_tempDir);
}

QString FindDataFile(const QString& folder, const QString& name)
{
    if (QFileInfo::exists(folder + name))
        return folder + name;
    for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + entry;
    }
    return folder + name;
}

bool LoadRaceCardDay(CRaceApp& app)
{
    app.raceCardFile().Clear();
    if (!app.raceCardFile().LoadRaceCard(FindDataFile(app.tempDir(), CRaceCardFile::FileName())))
        return false;
    app.horseFile().Clear();
    return app.horseFile().LoadHorses(FindDataFile(app.tempDir(), CHorseFile::FileName()));
}

void DropHorses(CRaceApp& app)
{
    app.horseFile().Clear();
}

bool LoadSeisekiDay(CRaceApp& app)
{
    app.seisekiFile().Clear();
    if (!app.seisekiFile().LoadSeiseki(FindDataFile(app.tempDir(), CSeisekiFile::FileName())))
        return false;
    app.haraiFile().Clear();
    return app.haraiFile().LoadHarai(FindDataFile(app.tempDir(), CHaraiFile::FileName()));
}
