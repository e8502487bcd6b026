#include "app/shell/BatchCommands.h"

#include "app/data/DateDigits.h"

#include "app/figures/RaceBabaSisu.h"
#include "app/figures/RaceEvaluation.h"
#include "app/output/DayReport.h"
#include "app/output/KaimeData.h"
#include "app/output/MobileBaseUrl.h"
#include "app/output/MobilePage.h"
#include "app/output/TextFile.h"
#include "app/render/ExitCodes.h"
#include "app/resources/StringTable.h"
#include "app/review/SeasonReader.h"
#include "app/review/SeasonReport.h"
#include "app/shell/DayData.h"
#include "app/shell/RaceApp.h"
#include "app/shell/RenderLibrary.h"
#include "app/shell/TempFolderLock.h"
#include "platform/ui/ConsoleUserInterface.h"
#include "platform/unlha32/Unlha32.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace {

using exitcodes::kFailed;
using exitcodes::kUsageError;
constexpr int kExtractFailedText = 255;

// What every batch command shares: its arguments, the user on the console, the application object.
class BatchRun {
public:
    BatchRun(const QString& name, const QStringList& arguments, const QList<QCommandLineOption>& extra = {},
             qsizetype positionals = 1)
        : m_install(QStringLiteral("install"), QString(), QStringLiteral("DIR"))
    {
        m_parser.addOption(m_install);
        m_parser.addOptions(extra);
        m_valid = m_parser.parse(QStringList{name} + arguments) && m_parser.positionalArguments().size() == positionals;
    }

    bool valid() const { return m_valid; }
    bool isSet(const QCommandLineOption& option) const { return m_parser.isSet(option); }
    QString value(const QCommandLineOption& option) const { return m_parser.value(option); }
    QString input() const { return QFileInfo(m_parser.positionalArguments().first()).absoluteFilePath(); }

    // The folder --install names, or the parent of the working directory as at start-up.
    QString installDir() const
    {
        if (m_parser.isSet(m_install))
            return QDir(m_parser.value(m_install)).absolutePath();
        return CRaceApp::installDirOf(QDir::currentPath());
    }

    // The tables a command reads: none, the figures' two, or those and the user's marks.
    enum class Tables { None, Figures, FiguresAndMarks };

    // The application object on the installation, with the tables the command reads.
    bool start(Tables tables, ui::Answer answerToQuestions = ui::Answer::No)
    {
        m_previousUi = ui::install(std::make_unique<ui::ConsoleUserInterface>(answerToQuestions));
        m_app = std::make_unique<CRaceApp>();
        if (tables == Tables::None) {
            m_app->setInstallDir(installDir());
            return true;
        }
        return m_app->loadTables(installDir() + QStringLiteral("/bin"),
                                 tables == Tables::FiguresAndMarks ? CRaceApp::Marks::Load : CRaceApp::Marks::Skip);
    }

    CRaceApp& app() { return *m_app; }

    ~BatchRun()
    {
        // The application object goes first, while the console interface is still installed. When
        // start() was never called, as after a usage error, both pointers are null and nothing is
        // changed.
        m_app.reset();
        if (m_previousUi)
            ui::install(std::move(m_previousUi));
    }

    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_install;
    bool m_valid = false;
    std::unique_ptr<CRaceApp> m_app;
    std::unique_ptr<ui::UserInterface> m_previousUi;
};

int usage(const char* text)
{
    QTextStream(stderr) << "usage: pertn " << text << '\n';
    return kUsageError;
}

int failed(const QString& message)
{
    QTextStream(stderr) << message << '\n';
    return kFailed;
}

// Decodes the archive's files into memory with the checks of the windows' extraction; the
// archiver's code, or kFailed when there is no archive. The files are read from memory, so none
// is written, read back and removed.
int extractDay(const QString& archive, unlha32::MemoryExtraction& extraction)
{
    if (!QFileInfo(archive).isFile()) {
        failed(QStringLiteral("pertn: no archive %1").arg(archive));
        return kFailed;
    }
    extraction = unlha32::extractToMemory(archive);
    if (extraction.result.code != 0)
        failed(loadString(kExtractFailedText) + QString::number(extraction.result.code));
    reportRepeatedNames(archive, extraction.result);
    return extraction.result.code;
}

// Holds the install's Temp folder for the command, waiting as long as another command or
// window has it, and saying so.
void holdTempFolder(TempFolderLock& temp)
{
    temp.acquire([](const QString& message) {
        QTextStream(stderr) << message << QStringLiteral("\n終わるまで待ちます。") << '\n';
        return true;
    });
}

}  // namespace

void reportRepeatedNames(const QString& archive, const unlha32::Extraction& extraction)
{
    for (const unlha32::RepeatedName& repeat : extraction.repeats) {
        QTextStream(stderr) << QStringLiteral("pertn: %1: %2: one name twice, the later member is read")
                                   .arg(archive, unlha32::repeatText(repeat))
                            << '\n';
    }
}

int runReportCommand(const QStringList& arguments)
{
    BatchRun run(QStringLiteral("report"), arguments);
    if (!run.valid())
        return usage("report ARCHIVE [--install DIR]");
    if (!run.start(BatchRun::Tables::Figures))
        return kFailed;
    unlha32::MemoryExtraction extraction;
    if (const int code = extractDay(run.input(), extraction))
        return code;
    CRaceApp& app = run.app();
    if (!loadRaceCardDay(app, extraction.members))
        return kFailed;
    extraction.members.clear();
    TempFolderLock temp(app.tempDir());
    holdTempFolder(temp);
    const OutputResult report = writeDayReport(app.tempDir(), app.raceCardFile(), app.horseFile(),
                                               FigureTables{app.kijyunTimeTable(), app.babaSisuTable()});
    if (!report.ok())
        return failed(report.failure);
    QTextStream(stdout) << report.path << '\n';
    return 0;
}

int runPublishCommand(const QStringList& arguments)
{
    BatchRun run(QStringLiteral("publish"), arguments);
    if (!run.valid())
        return usage("publish REPORT [--install DIR]");
    run.start(BatchRun::Tables::None);
    const std::optional<QByteArray> read = readReportFile(run.input());
    if (!read)
        return failed(QStringLiteral("pertn: cannot read %1").arg(run.input()));
    const QByteArray& report = *read;
    const QString folder = run.app().tempDir();
    const OutputResult page = CMobilePage(MobileBaseUrl(run.app().profile())).write(folder, report);
    if (!page.ok())
        return failed(page.failure);
    const OutputResult list = CKaimeData().write(folder, report);
    if (!list.ok())
        return failed(list.failure);
    QTextStream(stdout) << page.path << '\n' << list.path << '\n';
    return 0;
}

int runBabaSisuCommand(const QStringList& arguments)
{
    const QCommandLineOption registerOption(QStringLiteral("register"));
    const QCommandLineOption overwrite(QStringLiteral("overwrite"));
    BatchRun run(QStringLiteral("babasisu"), arguments, {registerOption, overwrite});
    if (!run.valid() || (run.isSet(overwrite) && !run.isSet(registerOption)))
        return usage("babasisu ARCHIVE [--install DIR] [--register [--overwrite]]");
    if (!run.start(BatchRun::Tables::Figures, run.isSet(overwrite) ? ui::Answer::Yes : ui::Answer::No))
        return kFailed;
    CRaceApp& app = run.app();
    {
        unlha32::MemoryExtraction extraction;
        if (const int code = extractDay(run.input(), extraction))
            return code;
        if (!loadSeisekiDay(app, extraction.members))
            return kFailed;
    }

    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    bool refused = false;
    for (const CKaisai* kaisai : courseDays(app.seisekiFile())) {
        out << "# " << babaSisuCaption(*kaisai) << '\n';
        QList<QStringList> rows;
        for (const CRace& race : kaisai->races()) {
            QStringList columns = babaSisuColumns(*kaisai, race, app.kijyunTimeTable());
            for (QString& column : columns) {
                if (column.isEmpty())
                    column = QStringLiteral(" ");
            }
            out << columns.join(QLatin1Char('\t')) << '\n';
            rows << columns;
        }
        const BabaSisuHeikin heikin = CalcHeikin(rows);
        out << "平均\t" << heikinText(heikin.turf) << '\t' << heikinText(heikin.dirt) << '\n';
        if (run.isSet(registerOption)) {
            out.flush();
            refused |= torokuCourseDay(app.babaSisuTable(), *kaisai, heikinText(heikin.turf), heikinText(heikin.dirt))
                == CBabaSisu::Toroku::Refused;
        }
    }
    out.flush();
    if (run.isSet(registerOption) && !app.babaSisuTable().SaveBabaSisu())
        return kFailed;
    return refused ? kFailed : 0;
}

namespace {

bool isDateOption(const QString& text)
{
    return text.isEmpty() || isDateDigits(text);
}

// The file a caller names, written whole or not at all, and only over an ordinary file.
bool writeOutput(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace

int runSeasonCommand(const QStringList& arguments)
{
    const QCommandLineOption from(QStringLiteral("from"), QString(), QStringLiteral("YYYYMMDD"));
    const QCommandLineOption to(QStringLiteral("to"), QString(), QStringLiteral("YYYYMMDD"));
    const QCommandLineOption csv(QStringLiteral("csv"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption png(QStringLiteral("png"), QString(), QStringLiteral("FILE"));
    BatchRun run(QStringLiteral("season"), arguments, {from, to, csv, png}, 0);
    if (!run.valid() || !isDateOption(run.value(from)) || !isDateOption(run.value(to)))
        return usage((QByteArray("season ") + kSeasonUsage).constData());
    if (!run.start(BatchRun::Tables::FiguresAndMarks))
        return kFailed;
    CRaceApp& app = run.app();
    const SeasonDays days = findSeasonDays(app.GetInstallDir() + QStringLiteral("/Race"),
                                           app.GetInstallDir() + QStringLiteral("/Seiseki"), run.value(from),
                                           run.value(to));
    QTextStream err(stderr);
    err.setEncoding(QStringConverter::Utf8);
    for (const UnpairedArchive& archive : days.unpaired)
        err << "pertn season: " << archive.path << " skipped: " << archive.reason << '\n';
    const SeasonReading reading = readSeason(days.days, FigureTables{app.kijyunTimeTable(), app.babaSisuTable()},
                                             app.sirusiTable());
    for (const SkippedDay& day : reading.skipped)
        err << "pertn season: " << day.date << " skipped: " << day.reason << '\n';
    err.flush();

    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    out << seasonText(reading);
    out.flush();
    if (run.isSet(csv) && !writeOutput(run.value(csv), seasonCsv(reading.review)))
        return failed(QStringLiteral("pertn season: the CSV cannot be written: %1").arg(run.value(csv)));
    if (run.isSet(png)) {
        const QString failure = drawGraphPng(seasonGraph(reading.review.section(QStringLiteral("all"))),
                                             run.value(png));
        if (!failure.isEmpty())
            return failed(QStringLiteral("pertn season: %1").arg(failure));
    }
    return 0;
}
