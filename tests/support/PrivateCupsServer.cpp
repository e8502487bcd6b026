/*
 * Keeps a CUPS daemon running for the lifetime of an object, with a script that starts and stops
 * it in a temporary folder. The constructor takes the socket and the PDF folder from the script's
 * output and the process id from a file, and returns early when a step fails. The process id
 * serves to suspend and resume the daemon, the socket to point tools at it.
 */
#include "support/PrivateCupsServer.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

#include <csignal>

namespace testsupport {
namespace {

const QString kScript = QStringLiteral(PERTN_SOURCE_DIR "/scripts/cups-test-daemon.sh");
constexpr int kScriptTimeoutMs = 60000;

}  // namespace

PrivateCupsServer::PrivateCupsServer(Queues queues)
{
    // The daemon's filters run as another user, who must reach its folders.
    if (!m_dir.isValid()
        || !QFile::setPermissions(m_dir.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                      | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther))
        return;
    const QString folder = m_dir.filePath(QStringLiteral("cups"));
    QStringList arguments{QStringLiteral("start"), folder};
    if (queues == Queues::WithA4Only)
        arguments << QStringLiteral("--a4");
    QProcess script;
    script.start(kScript, arguments);
    if (!script.waitForFinished(kScriptTimeoutMs) || script.exitStatus() != QProcess::NormalExit
        || script.exitCode() != 0)
        return;
    for (const QByteArray& line : script.readAllStandardOutput().split('\n')) {
        if (line.startsWith("CUPS_SERVER="))
            m_socket = line.mid(int(qstrlen("CUPS_SERVER=")));
        else if (line.startsWith("PERTN_CUPS_PDF_OUT="))
            m_pdfFolder = QFile::decodeName(line.mid(int(qstrlen("PERTN_CUPS_PDF_OUT="))));
    }
    // Read only once a socket is known; text that is no number gives 0, which freeze() refuses.
    QFile pid(folder + QStringLiteral("/daemon.pid"));
    if (!m_socket.isEmpty() && pid.open(QIODevice::ReadOnly))
        m_pid = pid.read(32).trimmed().toLongLong();
}

PrivateCupsServer::~PrivateCupsServer()
{
    // A suspended daemon could not act on a request to end, so it is resumed before the script is
    // asked to stop it.
    thaw();
    if (m_dir.isValid())
        QProcess::execute(kScript, {QStringLiteral("stop"), m_dir.filePath(QStringLiteral("cups"))});
}

void PrivateCupsServer::freeze()
{
    // The check for a positive id matters: kill() with 0 would suspend the test's own process
    // group.
    if (m_pid > 0 && !m_frozen)
        m_frozen = ::kill(pid_t(m_pid), SIGSTOP) == 0;
}

void PrivateCupsServer::thaw()
{
    if (m_frozen)
        ::kill(pid_t(m_pid), SIGCONT);
    m_frozen = false;
}

bool PrivateCupsServer::run(const QString& tool, const QStringList& arguments) const
{
    QProcess process;
    // Starts from the full environment so that the tool keeps PATH and the rest; CUPS_SERVER
    // changes for this child only.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), QString::fromLocal8Bit(m_socket));
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    return process.waitForFinished(kScriptTimeoutMs) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

}  // namespace testsupport
