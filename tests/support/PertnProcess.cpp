/*
 * Runs the staged program as a child process and collects its exit code and output. Starting and
 * finishing are separate steps, so a caller can act while the program runs.
 */
#include "support/PertnProcess.h"

namespace testsupport {

std::unique_ptr<QProcess> startPertn(const QStringList& arguments, const QProcessEnvironment& extra)
{
    auto pertn = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed before the extra variables go in, so a caller can still set one of these.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    for (const QString& name : extra.keys())
        environment.insert(name, extra.value(name));
    pertn->setProcessEnvironment(environment);
    pertn->start(QStringLiteral(PERTN_STAGE_DIR "/bin/pertn"), arguments);
    return pertn;
}

ProgramRun finishPertn(QProcess& pertn)
{
    if (!pertn.waitForFinished(60000) || pertn.exitStatus() != QProcess::NormalExit)
        return {};
    return {pertn.exitCode(), QString::fromUtf8(pertn.readAllStandardOutput()),
            QString::fromUtf8(pertn.readAllStandardError())};
}

ProgramRun runPertn(const QStringList& arguments, const QProcessEnvironment& extra)
{
    // The process object lives until finishPertn has returned, and its destructor then kills a
    // program still running.
    return finishPertn(*startPertn(arguments, extra));
}

}  // namespace testsupport
