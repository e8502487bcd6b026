/*
 * Sets up and closes down the application object that holds the stores and tables. Start-up
 * derives the installation folder from the working directory, then picks the race and results
 * folders, then loads the tables from bin; shutdown writes back the track index table and the two
 * folders. The latest object constructed is the one current() returns.
 */
#include "app/shell/RaceApp.h"

#include "platform/profile/Profile.h"
#include "platform/version/Version.h"

#include <QFileInfo>

namespace {

CRaceApp* g_current = nullptr;

const QString kRaceFolderValue = QStringLiteral("Race Folder");
const QString kSeisekiFolderValue = QStringLiteral("Seiseki Folder");

}  // namespace

CRaceApp::CRaceApp(Profile& profile) : m_profile(&profile)
{
    g_current = this;
}

CRaceApp::CRaceApp() : m_profile(nullptr)
{
    g_current = this;
}

CRaceApp::~CRaceApp()
{
    // An object that a later one has replaced must not clear the pointer to its successor.
    if (g_current == this)
        g_current = nullptr;
}

CRaceApp* CRaceApp::current()
{
    return g_current;
}

const QString& CRaceApp::profileSection()
{
    return Profile::application();
}

QString CRaceApp::installDirOf(const QString& workingDirectory)
{
    const qsizetype slash = workingDirectory.lastIndexOf(QLatin1Char('/'));
    // "/opt/pertn/bin" gives "/opt/pertn"; a path without '/' comes back unchanged.
    return slash < 0 ? workingDirectory : workingDirectory.left(slash);
}

Profile& CRaceApp::profile()
{
    // Created at the first request, so a command that never asks does not open the settings.
    if (!m_profile) {
        m_ownProfile = std::make_unique<Profile>();
        m_profile = m_ownProfile.get();
    }
    return *m_profile;
}

QString CRaceApp::storedFolder(const QString& value, const QString& fallback)
{
    const QString stored = profile().getString(profileSection(), value);
    // A stored folder that has since been deleted or moved counts as not set.
    if (stored.isEmpty() || !QFileInfo::exists(stored))
        return fallback;
    return stored;
}

bool CRaceApp::startup(const QString& workingDirectory)
{
    // Must come first: both fallback folders and binDir() are built from it.
    m_installDir = installDirOf(workingDirectory);
    m_raceFolder = storedFolder(kRaceFolderValue, m_installDir + QStringLiteral("/Race"));
    m_seisekiFolder = storedFolder(kSeisekiFolderValue, m_installDir + QStringLiteral("/Seiseki"));
    return loadTableFiles(Marks::Load);
}

bool CRaceApp::loadTables(const QString& workingDirectory, Marks marks)
{
    m_installDir = installDirOf(workingDirectory);
    return loadTableFiles(marks);
}

bool CRaceApp::loadTableFiles(Marks marks)
{
    if (!m_babaSisu.LoadBabaSisu(binDir() + QStringLiteral("BabaSisu.csv")))
        return false;
    // Marks that cannot be read leave the program without marks, not without its figures.
    if (marks == Marks::Load)
        m_sirusi.loadSirusi(binDir() + SirusiTable::fileName());
    return m_kijyunTime.LoadKijyunTime(binDir() + QStringLiteral("KijyunTime.csv"));
}

void CRaceApp::shutdown()
{
    m_babaSisu.SaveBabaSisu();
    profile().writeString(profileSection(), kRaceFolderValue, m_raceFolder);
    profile().writeString(profileSection(), kSeisekiFolderValue, m_seisekiFolder);
}

void CRaceApp::InitInstance(const QString& workingDirectory, const MainWindowRunner& runMainWindow)
{
    // A failed start-up also skips shutdown(), so nothing is saved over the stored settings.
    if (!startup(workingDirectory))
        return;
    runMainWindow();
    shutdown();
}

QString CRaceApp::GetProductVersion() const
{
    return version::productVersion();
}
