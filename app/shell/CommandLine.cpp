#include "app/shell/CommandLine.h"

#include "app/data/ExtractCommandLine.h"
#include "app/render/ExitCodes.h"
#include "app/render/RenderFormCommand.h"
#include "app/shell/BatchCommands.h"
#include "app/shell/PrintLibrary.h"
#include "app/shell/RenderLibrary.h"
#include "platform/profile/Profile.h"
#include "platform/unlha32/ArchiverCodes.h"
#include "platform/unlha32/Unlha32.h"
#include "platform/version/Version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <array>
#include <cstring>
#include <vector>

namespace {

using exitcodes::kUsageError;
// extract exits with the archiver's code, 2 among them: its own usage error keeps the code
// of sysexits.h (EX_USAGE).
constexpr int kExtractUsageError = 64;

// One row of the command table. The texts are plain pointers to constants, which lets the whole
// table be constexpr.
struct BatchCommand {
    const char* name;
    const char* usage;
    int (*run)(const QStringList& arguments);  // the arguments after the command's name
};

// Does for extract what the other commands do with exit code 2, taking its text from the table row
// so that help and error agree.
int extractUsageError(const BatchCommand& command)
{
    QTextStream(stderr) << "usage: pertn " << command.name << ' ' << command.usage << '\n';
    return kExtractUsageError;
}

QString folderPath(const QString& path)
{
    // absolutePath() drops a trailing slash except on the root, so one is added back where it is
    // missing. In the working directory /work, "out" becomes "/work/out/", while "/" stays "/" and
    // does not turn into "//".
    const QString absolute = QDir(path).absolutePath();
    return absolute.endsWith(QLatin1Char('/')) ? absolute : absolute + QLatin1Char('/');
}

// extract ARCHIVE --to DIR: the archiver's own command line; prints each file written.
int runExtract(const QStringList& arguments);
// Declared ahead of the table, which needs their addresses, while runHelp and runExtract in turn
// read the table.
int runHelp(const QStringList& arguments);
int runVersion(const QStringList& arguments);
int runRenderForm(const QStringList& arguments);
int runPrint(const QStringList& arguments);

// These names are shared by the table, the argc/argv entry point and the argv built for the
// libraries, so the places cannot drift apart.
constexpr char kRenderForm[] = "render-form";
constexpr char kPrint[] = "print";

constexpr char kSeason[] = "season";

constexpr std::array<BatchCommand, 10> kCommands{{
    {"extract", "ARCHIVE --to DIR", &runExtract},
    {"report", "ARCHIVE [--install DIR]", &runReportCommand},
    {"publish", "REPORT [--install DIR]", &runPublishCommand},
    {"babasisu", "ARCHIVE [--install DIR] [--register [--overwrite]]", &runBabaSisuCommand},
    {kRenderForm, kRenderFormUsage, &runRenderForm},
    {kPrint, kPrintUsage, &runPrint},
    {kSeason, kSeasonUsage, &runSeasonCommand},
    {"--help", "", &runHelp},
    {"-h", "", &runHelp},
    {"--version", "", &runVersion},
}};

int runHelp(const QStringList&)
{
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    out << "ぺるたん " << version::productVersion() << " - speed figures for JRA race days\n\n"
        << "usage: pertn                 start the program's windows\n";
    for (const BatchCommand& command : kCommands) {
        if (command.name[0] != '-')
            out << "       pertn " << command.name << ' ' << command.usage << '\n';
    }
    out << "       pertn --help | --version\n\n"
        << "  extract   extract an archive into DIR, listing each file\n"
        << "  report    write the day report of a race card archive into DIR/Temp and print its path\n"
        << "  publish   write the mobile page and the picks list of a day report into DIR/Temp\n"
        << "  babasisu  list the track indexes of a results archive; --register stores the day's\n"
        << "            averages in DIR/bin/BabaSisu.csv (--overwrite replaces registered ones)\n"
        << "  render-form  render page N of a form file into a PNG at D dots per inch (default\n"
        << "            200) through the report engine, its fields filled with the values given\n"
        << "            (UTF-8); each --row adds the next row of a grid, cells separated by \",\"\n"
        << "  print     print the race form of every race of a race card archive (or of races NN of\n"
        << "            every course) on the default printer, one page each; --pdf joins them into FILE\n"
        << "  season    review every race day of DIR/Race with its results in DIR/Seiseki: grades, marks,\n"
        << "            favourites and picks with their returns; --csv and --png write the table and a chart\n\n"
        << "DIR is the installation folder (default: the parent of the working directory).\n"
        << "The mobile page's links start with PERTN_MOBILE_BASE_URL when it is set.\n";
    return 0;
}

// Runs a command of a library as main() would, in the application object that exists already.
int runInLibrary(const char* name, const QStringList& arguments, int (*run)(int& argc, char* argv[]))
{
    // These byte arrays own the text that argv points into, so they must live until run() returns.
    std::vector<QByteArray> encoded{QFile::encodeName(QCoreApplication::applicationFilePath()), name};
    for (const QString& argument : arguments)
        encoded.push_back(argument.toLocal8Bit());
    // The pointers are taken only after the last push_back above, since a growing vector may move
    // its elements. data() also gives each array a writable buffer of its own, as argv requires.
    std::vector<char*> argv;
    for (QByteArray& argument : encoded)
        argv.push_back(argument.data());
    // As in main(), argv ends with a null pointer that argc does not count: two arguments give
    // argc 4 (program, command, two arguments) and five entries in argv.
    argv.push_back(nullptr);
    int argc = int(encoded.size());
    return run(argc, argv.data());
}

// The renderer draws in the application object when it has fonts.
int runRenderForm(const QStringList& arguments)
{
    return runInLibrary(kRenderForm, arguments, &runRenderFormLibrary);
}

int runPrint(const QStringList& arguments)
{
    return runInLibrary(kPrint, arguments, &runPrintLibrary);
}

int runVersion(const QStringList&)
{
    QTextStream(stdout) << "pertn " << version::productVersion() << '\n';
    return 0;
}

int runExtract(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption to(QStringLiteral("to"), QString(), QStringLiteral("DIR"));
    parser.addOption(to);
    if (!parser.parse(QStringList{QStringLiteral("extract")} + arguments) || parser.positionalArguments().size() != 1
        || !parser.isSet(to))
        return extractUsageError(kCommands[0]);

    const QString archive = QFileInfo(parser.positionalArguments().first()).absoluteFilePath();
    const unlha32::Extraction result = unlha32::extract(extractCommandLine(archive, folderPath(parser.value(to))));
    QTextStream out(stdout);
    for (qsizetype file = 0; file < result.files.size(); ++file)
        out << unlha32::listedFile(result, file) << '\n';
    out.flush();
    if (result.code != unlha32::Ok)
        QTextStream(stderr) << "pertn extract: " << unlha32::codeText(result.code) << ": " << result.detail << " (code "
                            << result.code << ")\n";
    return result.code;
}

const BatchCommand* findCommand(const QString& name)
{
    // The comparison is exact and case-sensitive: "Report" is not found and ends in the
    // unknown-word message.
    for (const BatchCommand& command : kCommands) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

int unknownCommand(const QString& word)
{
    QTextStream err(stderr);
    err << "pertn: " << word << " is no command\n";
    for (const BatchCommand& command : kCommands) {
        if (command.name[0] != '-')
            err << "usage: pertn " << command.name << ' ' << command.usage << '\n';
    }
    err << "       pertn --help | --version\n";
    return kUsageError;
}

bool drawsChart(int argc, char* argv[])
{
    for (int k = 2; k < argc; ++k) {
        if (std::strcmp(argv[k], "--png") == 0 || std::strncmp(argv[k], "--png=", 6) == 0)
            return true;
    }
    return false;
}

int runInFontApplication(void*)
{
    QCoreApplication::setApplicationName(Profile::application());
    QCoreApplication::setOrganizationName(Profile::organization());
    bool handled = false;
    return runCommandLine(QCoreApplication::arguments(), handled);
}

}  // namespace

int runCommandLine(const QStringList& args, bool& handled)
{
    handled = args.size() > 1;
    if (!handled)
        return 0;
    const BatchCommand* command = findCommand(args[1]);
    return command ? command->run(args.mid(2)) : unknownCommand(args[1]);
}

int runCommandLine(int& argc, char* argv[], bool& handled)
{
    handled = argc > 1;
    if (!handled)
        return 0;
    // Rendering and printing make an application object with fonts of their own.
    if (std::strcmp(argv[1], kRenderForm) == 0)
        return runRenderFormLibrary(argc, argv);
    if (std::strcmp(argv[1], kPrint) == 0)
        return runPrintLibrary(argc, argv);
    // A season drawn into a PNG runs in the renderer's application object, which has fonts.
    if (std::strcmp(argv[1], kSeason) == 0 && drawsChart(argc, argv))
        return runWithFonts(argc, argv, &runInFontApplication, nullptr);
    // The other commands need no application object: the settings are named by the profile, the
    // arguments decoded as QCoreApplication decodes them, and no command waits on an event loop.
    QCoreApplication::setApplicationName(Profile::application());
    QCoreApplication::setOrganizationName(Profile::organization());
    // A command matches a few short texts once: compiling patterns to machine code (pcre2's JIT,
    // a mapping of executable memory each) costs more than matching them does.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT"))
        qputenv("QT_ENABLE_REGEXP_JIT", "0");
    QStringList arguments;
    arguments.reserve(argc);
    for (int k = 0; k < argc; ++k)
        arguments << QString::fromLocal8Bit(argv[k]);
    return runCommandLine(arguments, handled);
}
