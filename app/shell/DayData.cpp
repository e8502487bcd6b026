#include "app/shell/DayData.h"

#include "app/data/DataMember.h"
#include "app/data/DataVersionMessage.h"
#include "app/shell/RaceApp.h"

#include <QBuffer>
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

// Loads the named file of the decoded files through load; false after the data version message
// when there is no such file.
template <typename Load> bool loadDataFile(const QList<unlha32::MemberFile>& files, const QString& name, Load load)
{
    const QByteArray* data = FindDataMember(files, name);
    if (!data) {
        ShowDataVersionMessage();
        return false;
    }
    QBuffer buffer;
    buffer.setData(*data);
    buffer.open(QIODevice::ReadOnly);
    return load(buffer);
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

bool LoadRaceCardDay(CRaceApp& app, const QList<unlha32::MemberFile>& files)
{
    app.raceCardFile().Clear();
    if (!loadDataFile(files, CRaceCardFile::FileName(),
                      [&app](QIODevice& device) { return app.raceCardFile().LoadRaceCard(device); }))
        return false;
    app.horseFile().Clear();
    const QByteArray* horses = FindDataMember(files, CHorseFile::FileName());
    if (!horses) {
        ShowDataVersionMessage();
        return false;
    }
    app.horseFile().LoadHorses(*horses);
    return true;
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

bool LoadSeisekiDay(CRaceApp& app, const QList<unlha32::MemberFile>& files)
{
    app.seisekiFile().Clear();
    if (!loadDataFile(files, CSeisekiFile::FileName(),
                      [&app](QIODevice& device) { return app.seisekiFile().LoadSeiseki(device); }))
        return false;
    app.haraiFile().Clear();
    return loadDataFile(files, CHaraiFile::FileName(),
                        [&app](QIODevice& device) { return app.haraiFile().LoadHarai(device); });
}
