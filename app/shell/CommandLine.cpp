#include "app/shell/CommandLine.h"

#include "app/data/ExtractArchive.h"
#include "platform/profile/Profile.h"
#include "platform/unlha32/ArchiverCodes.h"
#include "platform/unlha32/Unlha32.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <array>

namespace {

// Exit code of a command given the wrong arguments (sysexits.h EX_USAGE).
constexpr int kUsageError = 64;

struct BatchCommand {
    const char* name;
    const char* usage;
    int (*run)(const QStringList& arguments);  // the arguments after the command's name
};

int usageError(const BatchCommand& command)
{
    QTextStream(stderr) << "usage: pertn " << command.name << ' ' << command.usage << '\n';
    return kUsageError;
}

QString folderPath(const QString& path)
{
    const QString absolute = QDir(path).absolutePath();
    return absolute.endsWith(QLatin1Char('/')) ? absolute : absolute + QLatin1Char('/');
}

// extract ARCHIVE --to DIR: the archiver's own command line; prints each file written.
int runExtract(const QStringList& arguments);

constexpr std::array<BatchCommand, 1> kCommands{{
    {"extract", "ARCHIVE --to DIR", &runExtract},
}};

int runExtract(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption to(QStringLiteral("to"), QString(), QStringLiteral("DIR"));
    parser.addOption(to);
    if (!parser.parse(QStringList{QStringLiteral("extract")} + arguments) || parser.positionalArguments().size() != 1
        || !parser.isSet(to))
        return usageError(kCommands[0]);

    const QString archive = QFileInfo(parser.positionalArguments().first()).absoluteFilePath();
    const unlha32::Extraction result = unlha32::extract(ExtractCommandLine(archive, folderPath(parser.value(to))));
    QTextStream out(stdout);
    for (const QString& file : result.files)
        out << file << '\n';
    out.flush();
    if (result.code != unlha32::Ok)
        QTextStream(stderr) << "pertn extract: " << unlha32::codeText(result.code) << ": " << result.detail
                            << " (code " << result.code << ")\n";
    return result.code;
}

const BatchCommand* findCommand(const QString& name)
{
    for (const BatchCommand& command : kCommands) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

}  // namespace

int RunCommandLine(const QStringList& args, bool& handled)
{
    const BatchCommand* command = args.size() > 1 ? findCommand(args[1]) : nullptr;
    handled = command != nullptr;
    return command ? command->run(args.mid(2)) : 0;
}

int RunCommandLine(int& argc, char* argv[], bool& handled)
{
    handled = argc > 1 && findCommand(QString::fromLocal8Bit(argv[1])) != nullptr;
    if (!handled)
        return 0;
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(Profile::application());
    QCoreApplication::setOrganizationName(Profile::organization());
    return RunCommandLine(QCoreApplication::arguments(), handled);
}
