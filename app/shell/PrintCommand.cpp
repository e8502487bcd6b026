/*
 * Prints the race forms of one race card archive from the command line. The arguments are parsed
 * first, then the tables are loaded, the archive is decoded into memory and its races are picked
 * in race card order. Each race is evaluated, filled into a form record and sent through one
 * report object, either to the printer or to a numbered page file; the page files are joined at
 * the end. CRaceApp::shutdown() is not called, so a run writes back neither the folder settings
 * nor the track index table.
 */
#include "app/shell/PrintCommand.h"

#include "app/figures/RaceEvaluation.h"
#include "app/figures/RaceHeader.h"
#include "app/output/RaceForm.h"
#include "app/resources/StringTable.h"
#include "app/shell/DayData.h"
#include "app/shell/JoinPdf.h"
#include "app/shell/RaceApp.h"
#include "bridge/RForm01.h"
#include "bridge/RReport.h"
#include "platform/clock/Clock.h"
#include "platform/profile/Profile.h"
#include "platform/ui/ConsoleUserInterface.h"
#include "platform/unlha32/Unlha32.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>
#include <optional>

namespace {

constexpr int kUsageError = 2;
constexpr int kFailed = 1;
// Number of the text in the string table that goes before the archiver's code.
constexpr int kExtractFailedText = 255;
constexpr int kMaxRaceNumber = 12;

// An empty field also means "not given yet", which is how parse() notices a repeated option.
struct PrintArguments {
    QString archive;
    QString installDir;  // empty for the default
    QSet<int> races;  // empty for every race
    QString pdf;  // empty for the printer
};

// The value after an option, or nullopt when there is none.
std::optional<QString> takeValue(const QStringList& arguments, qsizetype& k)
{
    // A word starting with '-' counts as the next option, not as a value, so "--pdf --race 3" is a
    // usage error. k moves on only when a value is taken.
    if (k + 1 >= arguments.size() || arguments[k + 1].startsWith(QLatin1Char('-')))
        return std::nullopt;
    return arguments[++k];
}

// --race takes every race number that follows it; nullopt for anything the command does not know.
std::optional<PrintArguments> parse(const QStringList& arguments)
{
    PrintArguments parsed;
    bool raceOption = false;
    for (qsizetype k = 0; k < arguments.size(); ++k) {
        const QString& word = arguments[k];
        if (word == QLatin1String("--install") || word == QLatin1String("--pdf")) {
            const std::optional<QString> value = takeValue(arguments, k);
            QString& target = word == QLatin1String("--pdf") ? parsed.pdf : parsed.installDir;
            // A target that is already filled means the option was given twice, which is refused
            // like a missing or empty value.
            if (!value || value->isEmpty() || !target.isEmpty())
                return std::nullopt;
            target = *value;
        } else if (word == QLatin1String("--race")) {
            raceOption = true;
            bool any = false;
            // Takes numbers until a word is not one: "--race 3 5 day.lzh" gives races 3 and 5 and
            // leaves day.lzh for the outer loop as the archive. An archive whose name is a plain
            // number must therefore come before --race. A number outside 1 to 12 fails the whole
            // parse, and a repeated one counts once in the set.
            while (k + 1 < arguments.size()) {
                bool number = false;
                const int race = arguments[k + 1].toInt(&number);
                if (!number)
                    break;
                if (race < 1 || race > kMaxRaceNumber)
                    return std::nullopt;
                parsed.races.insert(race);
                any = true;
                ++k;
            }
            if (!any)
                return std::nullopt;
        } else if (word.startsWith(QLatin1Char('-')) || !parsed.archive.isEmpty()) {
            // An unknown option, or a second word that would be the archive.
            return std::nullopt;
        } else {
            parsed.archive = word;
        }
    }
    if (parsed.archive.isEmpty() || (raceOption && parsed.races.isEmpty()))
        return std::nullopt;
    return parsed;
}

int failed(const QString& message)
{
    QTextStream(stderr) << message << '\n';
    return kFailed;
}

// Points into the race card store, so the store must not be cleared or reloaded while such a list
// is in use.
struct DayRace {
    const CKaisai* kaisai;
    const CRace* race;
};

// Every course's races in the order of the race card, as the day report lists them.
QList<DayRace> racesToPrint(const CRaceCardFile& raceCard, const QSet<int>& numbers)
{
    QList<DayRace> races;
    for (const CKaisai& kaisai : raceCard.kaisai()) {
        for (const CRace& race : kaisai.races()) {
            if (numbers.isEmpty() || numbers.contains(race.raceNum()))
                races.append({&kaisai, &race});
        }
    }
    return races;
}

// The console as the user interface for the length of the command.
class ConsoleForCommand {
public:
    ConsoleForCommand() : m_previous(ui::install(std::make_unique<ui::ConsoleUserInterface>(ui::Answer::No))) { }
    ~ConsoleForCommand()
    {
        // With no earlier interface to put back, the console stays installed.
        if (m_previous)
            ui::install(std::move(m_previous));
    }
    ConsoleForCommand(const ConsoleForCommand&) = delete;
    ConsoleForCommand& operator=(const ConsoleForCommand&) = delete;

private:
    std::unique_ptr<ui::UserInterface> m_previous;
};

}  // namespace

int RunPrintCommand(const QStringList& arguments)
{
    const std::optional<PrintArguments> parsed = parse(arguments);
    if (!parsed) {
        QTextStream(stderr) << "usage: pertn print " << kPrintUsage << '\n';
        return kUsageError;
    }
    // Made absolute so that later messages name the full path.
    const QString archive = QFileInfo(parsed->archive).absoluteFilePath();
    // Without --install the parent of the current folder is taken: started in /opt/pertn/bin, the
    // command uses /opt/pertn.
    const QString installDir = parsed->installDir.isEmpty() ? CRaceApp::installDirOf(QDir::currentPath())
                                                            : QDir(parsed->installDir).absolutePath();
    // Installed before start-up, so that messages from loading the tables already go to the
    // console. It is declared before the application object and so outlives it, as does the
    // profile, to which the application keeps a pointer.
    const ConsoleForCommand console;
    Profile profile;
    CRaceApp app(profile);
    // startup() cuts the last folder off the path it gets, so "/bin" is added for it to arrive
    // back at installDir.
    if (!app.startup(installDir + QStringLiteral("/bin")))
        return kFailed;
    if (!QFileInfo(archive).isFile())
        return failed(QStringLiteral("pertn: no archive %1").arg(archive));
    {
        // The block frees the decoded files once the stores are filled, before any printing
        // starts.
        const unlha32::MemoryExtraction extraction = unlha32::extractToMemory(archive);
        if (extraction.result.code != 0) {
            failed(LoadString(kExtractFailedText) + QString::number(extraction.result.code));
            // The archiver's own code becomes the exit code here, not the general 1.
            return extraction.result.code;
        }
        if (!LoadRaceCardDay(app, extraction.members))
            return kFailed;
    }
    const QList<DayRace> races = racesToPrint(app.raceCardFile(), parsed->races);
    if (races.isEmpty())
        return failed(QStringLiteral("pertn print: no race to print in %1").arg(archive));

    // Each race goes into a file of its own here, removed with the folder whatever happens.
    std::optional<QTemporaryDir> pages;
    if (!parsed->pdf.isEmpty()) {
        // Made only for a PDF; when pages is empty, the report gets no output file and prints to
        // the printer.
        pages.emplace();
        if (!pages->isValid())
            return failed(QStringLiteral("pertn print: no temporary folder: %1").arg(pages->errorString()));
    }
    const FigureTables tables{app.kijyunTimeTable(), app.babaSisuTable()};
    const int currentYear = Clock::today().year();
    CRReport report;
    report.SetInstallDir(installDir + QStringLiteral("/bin"));
    QStringList pageFiles;
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    for (const DayRace& day : races) {
        // What the speed index window evaluates and shows of the race, filled into the record as its print does.
        const RaceEvaluation evaluation = EvaluateRace(*day.kaisai, *day.race, app.horseFile(), tables,
                                                       GradingRule::Screen);
        CRForm01 record;
        FillRaceForm(record, *day.kaisai, *day.race, evaluation, RaceFormListRows(evaluation), evaluation.kaime,
                     currentYear);
        if (pages) {
            // Numbered by position in the list, not by race number, since several courses can each
            // have a race 1: race001.pdf, race002.pdf and so on. The list keeps the order in which
            // the pages are joined.
            pageFiles << pages->filePath(
                QStringLiteral("race%1.pdf").arg(pageFiles.size() + 1, 3, 10, QLatin1Char('0')));
            report.SetOutputFile(pageFiles.last());
        }
        const QString header = RaceHeaderHead(*day.kaisai, *day.race);
        if (const int code = report.Print(QStringLiteral("pertn.mfm"), &record, 0)) {
            // Puts out the headers of the races already printed before the error appears on
            // stderr. Stopping here also means that no PDF is joined from part of the races.
            out.flush();
            return failed(
                QStringLiteral("pertn print: %1: %2 (Code = %3)").arg(header, report.GetErrorString(code)).arg(code));
        }
        // Written after the race has printed, so the output lists the finished ones.
        out << header << '\n';
    }
    out.flush();
    if (pages) {
        const QString target = QFileInfo(parsed->pdf).absoluteFilePath();
        // The join has to happen while pages exists, because its folder and the page files go when
        // the function returns.
        if (const QString fault = JoinPdf(pageFiles, target); !fault.isEmpty())
            return failed(QStringLiteral("pertn print: ") + fault);
    }
    return 0;
}
