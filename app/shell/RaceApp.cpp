#include "app/shell/RaceApp.h"

#include "platform/profile/Profile.h"
#include "platform/version/Version.h"

#include <QFileInfo>

namespace {

CRaceApp* g_current = nullptr;

const QString kRaceFolderValue = QStringLiteral("Race Folder");
const QString kSeisekiFolderValue = QStringLiteral("Seiseki Folder");

}  // namespace

CRaceApp::CRaceApp(Profile& profile) : m_profile(profile)
{
    g_current = this;
}

CRaceApp::~CRaceApp()
{
    if (g_current == this)
        g_current = nullptr;
}

CRaceApp* CRaceApp::current()
{
    return g_current;
}

const QString& CRaceApp::ProfileSection()
{
    return Profile::application();
}

QString CRaceApp::InstallDirOf(const QString& workingDirectory)
{
    const qsizetype slash = workingDirectory.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? workingDirectory : workingDirectory.left(slash);
}

QString CRaceApp::storedFolder(const QString& value, const QString& fallback) const
{
    const QString stored = m_profile.getString(ProfileSection(), value);
    if (stored.isEmpty() || !QFileInfo::exists(stored))
        return fallback;
    return stored;
}

bool CRaceApp::Startup(const QString& workingDirectory)
{
    m_installDir = InstallDirOf(workingDirectory);
    m_raceFolder = storedFolder(kRaceFolderValue, m_installDir + QStringLiteral("/Race"));
    m_seisekiFolder = storedFolder(kSeisekiFolderValue, m_installDir + QStringLiteral("/Seiseki"));
    if (!m_babaSisu.LoadBabaSisu(BinDir() + QStringLiteral("BabaSisu.csv")))
        return false;
    return m_kijyunTime.LoadKijyunTime(BinDir() + QStringLiteral("KijyunTime.csv"));
}

void CRaceApp::Shutdown()
{
    m_babaSisu.SaveBabaSisu();
    m_profile.writeString(ProfileSection(), kRaceFolderValue, m_raceFolder);
    m_profile.writeString(ProfileSection(), kSeisekiFolderValue, m_seisekiFolder);
}

void CRaceApp::InitInstance(const QString& workingDirectory, const MainWindowRunner& runMainWindow)
{
    if (!Startup(workingDirectory))
        return;
    runMainWindow();
    Shutdown();
}

QString CRaceApp::GetProductVersion() const
{
    return version::productVersion();
}
