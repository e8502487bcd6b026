#pragma once

#include "app/data/CodeTables.h"
#include "app/data/HaraiFile.h"
#include "app/data/HorseFile.h"
#include "app/data/RaceCardFile.h"
#include "app/data/SeisekiFile.h"
#include "app/figures/BabaSisu.h"
#include "app/figures/KijyunTime.h"
#include "app/figures/SirusiTable.h"

#include <QString>

#include <functional>
#include <memory>

class Profile;

// The program's root: folders, data stores and the two tables, for the whole run.
// The shell (the main window, its commands and the batch commands) hands each window the
// stores and tables it shows; CRaceApp::current() is the one application object of the run.
class CRaceApp : public CodeTables {
public:
    // Runs the main window modally; start-up hands it over so tests can stand in for it.
    using MainWindowRunner = std::function<void()>;

    explicit CRaceApp(Profile& profile);
    // For a batch command: the user's settings are read only if they are asked for.
    CRaceApp();
    ~CRaceApp();
    CRaceApp(const CRaceApp&) = delete;
    CRaceApp& operator=(const CRaceApp&) = delete;

    static CRaceApp* current();

    // The whole start-up: folders, tables, main window, and at its end the saves.
    void InitInstance(const QString& workingDirectory, const MainWindowRunner& runMainWindow);

    // Steps before the main window; false when a table failed to load (its message was shown).
    bool startup(const QString& workingDirectory);
    // The steps a batch command needs: the installation folder and the tables, the marks only
    // for a command that reads them, not the folders the user chose in the windows.
    enum class Marks { Skip, Load };
    bool loadTables(const QString& workingDirectory, Marks marks);
    // Steps after the main window: the track index table and the two folders are written.
    void shutdown();

    static QString installDirOf(const QString& workingDirectory);

    QString GetInstallDir() const { return m_installDir; }
    // For a run without start-up (a batch command that needs no tables).
    void setInstallDir(const QString& installDir) { m_installDir = installDir; }
    QString binDir() const { return m_installDir + QStringLiteral("/bin/"); }
    QString tempDir() const { return m_installDir + QStringLiteral("/Temp/"); }
    QString GetRaceFolder() const { return m_raceFolder; }
    void SetRaceFolder(const QString& folder) { m_raceFolder = folder; }
    QString GetSeisekiFolder() const { return m_seisekiFolder; }
    void SetSeisekiFolder(const QString& folder) { m_seisekiFolder = folder; }
    QString GetProductVersion() const;

    Profile& profile();
    CBabaSisu& babaSisuTable() { return m_babaSisu; }
    // The user's marks, saved by the window with every mark set.
    SirusiTable& sirusiTable() { return m_sirusi; }
    const CKijyunTime& kijyunTimeTable() const { return m_kijyunTime; }
    CKijyunTime& kijyunTimeTable() { return m_kijyunTime; }
    CSeisekiFile& seisekiFile() { return m_seisekiFile; }
    const CSeisekiFile& seisekiFile() const { return m_seisekiFile; }
    CHaraiFile& haraiFile() { return m_haraiFile; }
    const CHaraiFile& haraiFile() const { return m_haraiFile; }
    CRaceCardFile& raceCardFile() { return m_raceCardFile; }
    const CRaceCardFile& raceCardFile() const { return m_raceCardFile; }
    CHorseFile& horseFile() { return m_horseFile; }
    const CHorseFile& horseFile() const { return m_horseFile; }

    int GetKijyunTime(int trackCode, int kyori, int jyoCode) const
    {
        return m_kijyunTime.GetKijyunTime(trackCode, kyori, jyoCode);
    }
    int GetBabaSisu(const QString& date, const QString& course, int surface) const
    {
        return m_babaSisu.GetBabaSisu(date, course, surface);
    }
    CBabaSisu::Toroku SetBabaSisu(const QString& date, const QString& course, const QString& turf, const QString& dirt)
    {
        return m_babaSisu.SetBabaSisu(date, course, turf, dirt);
    }

    static const QString& profileSection();

private:
    QString storedFolder(const QString& value, const QString& fallback);
    bool loadTableFiles(Marks marks);

    std::unique_ptr<Profile> m_ownProfile;
    Profile* m_profile;
    CBabaSisu m_babaSisu;
    SirusiTable m_sirusi;
    CSeisekiFile m_seisekiFile;
    CHaraiFile m_haraiFile;
    CRaceCardFile m_raceCardFile;
    CHorseFile m_horseFile;
    CKijyunTime m_kijyunTime;
    QString m_installDir;
    QString m_raceFolder;
    QString m_seisekiFolder;
};
