/*
 * Brings up a private X server with a window manager on it and runs client programs against that
 * display. The constructor does all the starting; a step that fails leaves its reason in
 * m_failure, and m_display is set only as the last step, so it stays empty after a failure. Each
 * client program then gets an environment whose DISPLAY names the private server. The destructor
 * stops both processes.
 */
#include "support/WindowManagerDisplay.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

namespace testsupport {
namespace {

constexpr int kStartDeadlineMs = 15000;

void stop(QProcess* process)
{
    // Null when start returned before it created this process.
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    // A process that ignores the request for five seconds is killed, so a hung one cannot hold up
    // the test for long.
    if (!process->waitForFinished(5000))
        process->kill();
    process->waitForFinished(5000);
}

}  // namespace

WindowManagerDisplay::WindowManagerDisplay(QSize screen)
{
    start(screen);
}

WindowManagerDisplay::~WindowManagerDisplay()
{
    // Openbox is a client of Xvfb, so it goes first, while its server still answers.
    stop(m_openbox.get());
    stop(m_xvfb.get());
}

void WindowManagerDisplay::start(QSize screen)
{
    for (const char* tool : {"Xvfb", "openbox", "xdotool"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            m_failure = QStringLiteral("%1 is not installed").arg(QLatin1String(tool));
            return;
        }
    }
    // Xvfb picks a free display itself and writes its number to the descriptor it is given.
    m_xvfb = std::make_unique<QProcess>();
    m_xvfb->setProcessChannelMode(QProcess::SeparateChannels);
    m_xvfb->start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                   QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp")});
    // The number may come in pieces; the newline tells that it is whole, so that the 1 of 12 is
    // not taken for display 1.
    QString number;
    // One deadline covers both programs: what Xvfb uses up is no longer there for openbox.
    const QDeadlineTimer deadline(kStartDeadlineMs);
    while (!number.endsWith(QLatin1Char('\n')) && !deadline.hasExpired() && m_xvfb->waitForReadyRead(500))
        number += QString::fromLatin1(m_xvfb->readAllStandardOutput());
    if (!number.endsWith(QLatin1Char('\n'))) {
        m_failure = QStringLiteral("Xvfb did not start");
        return;
    }
    const QString display = QLatin1Char(':') + number.trimmed();

    // Openbox runs its start-up command once it manages the screen.
    const QString ready = m_dir.filePath(QStringLiteral("openbox-ready"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    m_openbox = std::make_unique<QProcess>();
    m_openbox->setProcessEnvironment(environment);
    m_openbox->start(QStringLiteral("openbox"), {QStringLiteral("--startup"), QStringLiteral("touch ") + ready});
    while (!QFileInfo::exists(ready) && !deadline.hasExpired() && m_openbox->state() != QProcess::NotRunning)
        QThread::msleep(50);
    // The loop also ends at the deadline or when openbox exits, so the file decides.
    if (!QFileInfo::exists(ready)) {
        m_failure = QStringLiteral("openbox did not start");
        return;
    }
    m_display = display;
}

std::optional<QString> WindowManagerDisplay::xdotool(const QStringList& arguments, int deadlineMs) const
{
    return run(QStringLiteral("xdotool"), arguments, deadlineMs);
}

std::optional<QString> WindowManagerDisplay::run(const QString& program, const QStringList& arguments,
                                                 int deadlineMs) const
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    if (!tool.waitForFinished(deadlineMs)) {
        tool.kill();
        tool.waitForFinished();
        return std::nullopt;
    }
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(tool.readAllStandardOutput());
}

}  // namespace testsupport
