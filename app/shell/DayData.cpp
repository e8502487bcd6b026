/*
 * Finds a day's four data files by name, whatever the case of the letters, and loads them in pairs
 * into the application's stores: race card then horses, or results then payouts. Each pair can
 * come from the Temp folder or from files already decoded into memory. A load clears a store just
 * before filling it and stops at the first failure, so the second store of the pair then keeps
 * what it held. DayDataFiles brackets a command that uses the folder, deleting those files at both
 * ends.
 */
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
    return {CRaceCardFile::fileName(), CHorseFile::fileName(), CSeisekiFile::fileName(), CHaraiFile::fileName()};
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
    // The names come from a listing, so a file stored as "jracden1.dat" is removed under its real
    // spelling. Files with other names in the folder stay.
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
    const QByteArray* data = findDataMember(files, name);
    if (!data) {
        showDataVersionMessage();
        return false;
    }
    // The loader reads the bytes through a local buffer, so it must finish with the device before
    // it returns.
    QBuffer buffer;
    buffer.setData(*data);
    buffer.open(QIODevice::ReadOnly);
    return load(buffer);
}

}  // namespace

DayDataFiles::DayDataFiles(QString tempDir) : m_tempDir(std::move(tempDir))
{
    removeDataFiles(m_tempDir);
}

DayDataFiles::~DayDataFiles()
{
    removeDataFiles(m_tempDir);
}

QString findDataFile(const QString& folder, const QString& name)
{
    // The exact spelling wins when the folder also holds a variant in other letters. Folder and
    // name are joined as they stand, hence the '/' the folder must end in.
    if (QFileInfo::exists(folder + name))
        return folder + name;
    for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + entry;
    }
    return folder + name;
}

bool loadRaceCardDay(CRaceApp& app)
{
    // Clearing first keeps the races of an earlier day from mixing with these.
    app.raceCardFile().clear();
    if (!app.raceCardFile().LoadRaceCard(findDataFile(app.tempDir(), CRaceCardFile::fileName())))
        return false;
    app.horseFile().clear();
    return app.horseFile().LoadHorses(findDataFile(app.tempDir(), CHorseFile::fileName()));
}

bool loadRaceCardDay(CRaceApp& app, const QList<unlha32::MemberFile>& files)
{
    app.raceCardFile().clear();
    if (!loadDataFile(files, CRaceCardFile::fileName(),
                      [&app](QIODevice& device) { return app.raceCardFile().LoadRaceCard(device); }))
        return false;
    app.horseFile().clear();
    const QByteArray* horses = findDataMember(files, CHorseFile::fileName());
    if (!horses) {
        showDataVersionMessage();
        return false;
    }
    // The horses are handed over as bytes, not through a device, and nothing is checked
    // afterwards: true means that the file was found.
    app.horseFile().LoadHorses(*horses);
    return true;
}

void dropHorses(CRaceApp& app)
{
    app.horseFile().clear();
}

bool loadSeisekiDay(CRaceApp& app)
{
    app.seisekiFile().clear();
    if (!app.seisekiFile().LoadSeiseki(findDataFile(app.tempDir(), CSeisekiFile::fileName())))
        return false;
    app.haraiFile().clear();
    return app.haraiFile().LoadHarai(findDataFile(app.tempDir(), CHaraiFile::fileName()));
}

bool loadSeisekiDay(CRaceApp& app, const QList<unlha32::MemberFile>& files)
{
    app.seisekiFile().clear();
    const QByteArray* results = findDataMember(files, CSeisekiFile::fileName());
    if (!results) {
        showDataVersionMessage();
        return false;
    }
    app.seisekiFile().LoadSeiseki(*results);
    // Reached once the results are in; a missing results file returns earlier and leaves the
    // payouts untouched.
    app.haraiFile().clear();
    return loadDataFile(files, CHaraiFile::fileName(),
                        [&app](QIODevice& device) { return app.haraiFile().LoadHarai(device); });
}
