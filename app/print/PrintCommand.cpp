#include "app/print/PrintCommand.h"

#include "app/data/CodeTables.h"
#include "app/data/DateDigits.h"
#include "app/figures/RaceEvaluation.h"
#include "app/figures/RaceHeader.h"
#include "app/raceform/RaceForm.h"
#include "app/render/ExitCodes.h"
#include "app/resources/StringTable.h"
#include "app/shell/BatchCommands.h"
#include "app/shell/DayData.h"
#include "app/shell/PrintLibrary.h"
#include "app/shell/RaceApp.h"
#include "bridge/PaperFit.h"
#include "bridge/RForm01.h"
#include "bridge/RReport.h"
#include "platform/files/OrdinaryFile.h"
#include "platform/profile/Profile.h"
#include "platform/ui/ConsoleUserInterface.h"
#include "platform/unlha32/Unlha32.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

using exitcodes::kFailed;
using exitcodes::kUsageError;
constexpr int kExtractFailedText = 255;
constexpr int kMaxRaceNumber = 12;
constexpr int kDefaultPngDpi = 200;
constexpr int kMaxPngDpi = 600;

struct PrintArguments {
    QString archive;
    QString installDir;  // empty for the default
    QSet<int> races;  // empty for every race
    QString pdf;  // empty for the printer
    QString png;  // a folder, empty for none
    int dpi = 0;  // 0 for the default
    int paper = 0;  // a paper size code, 0 for the form's
};

// The value after an option, or nullopt when there is none.
std::optional<QString> takeValue(const QStringList& arguments, qsizetype& k)
{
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
        if (word == QLatin1String("--install") || word == QLatin1String("--pdf") || word == QLatin1String("--png")) {
            const std::optional<QString> value = takeValue(arguments, k);
            QString& target = word == QLatin1String("--pdf") ? parsed.pdf
                : word == QLatin1String("--png")             ? parsed.png
                                                             : parsed.installDir;
            if (!value || value->isEmpty() || !target.isEmpty())
                return std::nullopt;
            target = *value;
        } else if (word == QLatin1String("--paper")) {
            const std::optional<QString> value = takeValue(arguments, k);
            if (!value || parsed.paper || !(parsed.paper = paperfit::paperOfName(*value)))
                return std::nullopt;
        } else if (word == QLatin1String("--dpi")) {
            const std::optional<QString> value = takeValue(arguments, k);
            bool number = false;
            parsed.dpi = value ? value->toInt(&number) : 0;
            if (!number || parsed.dpi < 1 || parsed.dpi > kMaxPngDpi)
                return std::nullopt;
        } else if (word == QLatin1String("--race")) {
            raceOption = true;
            bool any = false;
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
            return std::nullopt;
        } else {
            parsed.archive = word;
        }
    }
    if (parsed.archive.isEmpty() || (raceOption && parsed.races.isEmpty())
        || (!parsed.pdf.isEmpty() && !parsed.png.isEmpty()) || (parsed.dpi && parsed.png.isEmpty()))
        return std::nullopt;
    return parsed;
}

int failed(const QString& message)
{
    QTextStream(stderr) << message << '\n';
    return kFailed;
}

struct DayRace {
    const CKaisai* kaisai;
    const CRace* race;
};

// A race's PNG: date, course and race number, 20261219_中山_01R.png; a date that is not one names nothing.
QString pngName(const CRace& race)
{
    const QString date = QStringLiteral("%1%2").arg(race.year(), 4, 10, QLatin1Char('0')).arg(race.monthDay());
    const QString course = CodeTables::GetJyoName(race.jyoCode()).trimmed();
    if (!isDateDigits(date))
        return {};
    return QStringLiteral("%1_%2_%3R.png")
        .arg(date, course.isEmpty() ? QStringLiteral("%1").arg(race.jyoCode(), 2, 10, QLatin1Char('0')) : course)
        .arg(race.raceNum(), 2, 10, QLatin1Char('0'));
}

// Written whole under its name or not at all; only over an ordinary file.
bool savePng(const QImage& image, const QString& path)
{
    if (!files::writableOver(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "png");
    return writer.write(image) && file.commit();
}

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
        if (m_previous)
            ui::install(std::move(m_previous));
    }
    ConsoleForCommand(const ConsoleForCommand&) = delete;
    ConsoleForCommand& operator=(const ConsoleForCommand&) = delete;

private:
    std::unique_ptr<ui::UserInterface> m_previous;
};

}  // namespace

int runPrintCommand(const QStringList& arguments)
{
    const std::optional<PrintArguments> parsed = parse(arguments);
    if (!parsed) {
        QTextStream(stderr) << "usage: pertn print " << kPrintUsage << '\n';
        return kUsageError;
    }
    // A device, FIFO or folder under the output's name is refused before anything is read.
    const QString pdf = parsed->pdf.isEmpty() ? QString() : QFileInfo(parsed->pdf).absoluteFilePath();
    if (const QString reason = pdf.isEmpty() ? QString() : files::notWritableReason(pdf); !reason.isEmpty())
        return failed(QStringLiteral("pertn print: %1").arg(reason));
    const QString archive = QFileInfo(parsed->archive).absoluteFilePath();
    const QString installDir = parsed->installDir.isEmpty() ? CRaceApp::installDirOf(QDir::currentPath())
                                                            : QDir(parsed->installDir).absolutePath();
    const ConsoleForCommand console;
    Profile profile;
    CRaceApp app(profile);
    if (!app.startup(installDir + QStringLiteral("/bin")))
        return kFailed;
    if (!QFileInfo(archive).isFile())
        return failed(QStringLiteral("pertn: no archive %1").arg(archive));
    {
        const unlha32::MemoryExtraction extraction = unlha32::extractToMemory(archive);
        reportRepeatedNames(archive, extraction.result);
        if (extraction.result.code != 0) {
            failed(loadString(kExtractFailedText) + QString::number(extraction.result.code));
            return extraction.result.code;
        }
        if (!loadRaceCardDay(app, extraction.members))
            return kFailed;
    }
    const QList<DayRace> races = racesToPrint(app.raceCardFile(), parsed->races);
    if (races.isEmpty())
        return failed(QStringLiteral("pertn print: no race to print in %1").arg(archive));

    const FigureTables tables{app.kijyunTimeTable(), app.babaSisuTable()};
    // What the speed index window evaluates and shows of each race, filled into a record as its print does.
    std::vector<std::unique_ptr<CRForm01>> records;
    QStringList headers;
    for (const DayRace& day : races) {
        const RaceEvaluation evaluation = EvaluateRace(*day.kaisai, *day.race, app.horseFile(), tables,
                                                       GradingRule::Screen);
        auto& record = records.emplace_back(std::make_unique<CRForm01>());
        QList<RaceFormListRow> rows = raceFormListRows(evaluation);
        for (qsizetype i = 0; i < rows.size() && i < day.race->getEntryCount(); ++i) {
            const CRaceEntry& entry = day.race->getEntry(i);
            rows[i].sirusi = sirusiText(app.sirusiTable().get(
                SirusiTable::key(*day.kaisai, day.race->raceNum(), entry.umaban(), entry.ketto())));
        }
        fillRaceForm(*record, *day.kaisai, *day.race, evaluation, rows, evaluation.kaime);
        headers << raceHeaderHead(*day.kaisai, *day.race);
    }

    CRReport report;
    report.SetInstallDir(installDir + QStringLiteral("/bin"));
    report.SetPaper(parsed->paper);
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    // A document that fails after its last page names the last race; the cause follows in plain words.
    const auto failedAt = [&](qsizetype race, int code) {
        out.flush();
        const QString cause = report.GetLastCause();
        return failed(QStringLiteral("pertn print: %1: %2 (Code = %3)")
                          .arg(headers.at(std::min(race, headers.size() - 1)), report.GetErrorString(code))
                          .arg(code)
                      + (cause.isEmpty() ? QString() : QLatin1Char('\n') + cause));
    };
    if (!parsed->png.isEmpty()) {
        const QString folder = QFileInfo(parsed->png).absoluteFilePath();
        if (!QDir().mkpath(folder))
            return failed(QStringLiteral("pertn print: the folder cannot be made: %1").arg(folder));
        // The engine's bitmap instance draws for a window; this one is never shown.
        const QWidget window;
        for (qsizetype race = 0; race < qsizetype(records.size()); ++race) {
            int code = 0;
            const QImage page = report.DrawPage(QStringLiteral("pertn.mfm"), records[race].get(),
                                                std::intptr_t(window.winId()),
                                                parsed->dpi ? parsed->dpi : kDefaultPngDpi, code);
            if (page.isNull())
                return failedAt(race, code);
            const QString name = pngName(*races[race].race);
            const QString path = QDir(folder).filePath(name);
            if (name.isEmpty() || !savePng(page, path))
                return failed(
                    QStringLiteral("pertn print: %1: the PNG cannot be written: %2").arg(headers[race], path));
            out << path << '\n';
        }
        out.flush();
        return 0;
    }
    if (!parsed->pdf.isEmpty()) {
        // The day's pages make one document, written whole into the file at its end: a failure
        // writes nothing, and the races are listed once the file is there.
        report.SetOutputFile(pdf);
        QList<const CRDBase*> pages;
        for (const auto& record : records)
            pages.append(record.get());
        qsizetype drawn = 0;
        const int code = report.PrintAll(QStringLiteral("pertn.mfm"), pages, 0,
                                         [&](qsizetype race) { drawn = race + 1; });
        if (code)
            return failedAt(drawn, code);
        for (const QString& header : headers)
            out << header << '\n';
        out.flush();
        return 0;
    }
    // On the printer each race is a job of its own, as the window prints it.
    for (qsizetype race = 0; race < qsizetype(records.size()); ++race) {
        if (const int code = report.Print(QStringLiteral("pertn.mfm"), records[race].get(), 0))
            return failedAt(race, code);
        out << headers.at(race) << '\n';
    }
    out.flush();
    return 0;
}
