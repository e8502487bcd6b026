#include "platform/shell/Shell.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace shell {
namespace {

// Both ends of a pipe, closed with the object.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe()
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return;
        read = ends[0];
        // Above descriptor 3, where the launcher wants it, so that moving it there clears close-on-exec.
        write = ::fcntl(ends[1], F_DUPFD_CLOEXEC, 4);
        ::close(ends[1]);
    }
    ~Pipe()
    {
        closeWrite();
        if (read >= 0)
            ::close(read);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void closeWrite()
    {
        if (write >= 0)
            ::close(write);
        write = -1;
    }
};

// A short-lived shell starts the opener in the background and ends, so the opener outlives
// this program; the opener's exit status comes back on descriptor 3 if it ends at all. The
// opener keeps none of this program's standard streams, so whoever reads this program's output
// sees it end when the program ends, not when the browser does.
const char* const kLauncher = "(\"$@\"; echo $? >&3) </dev/null >/dev/null 2>&1 & exit 0";

}  // namespace

int runOpener(const QString& commandLine)
{
    const QStringList arguments = QProcess::splitCommand(commandLine);
    if (arguments.isEmpty() || QStandardPaths::findExecutable(arguments.first()).isEmpty())
        return kFileNotFound;
    Pipe status;
    if (status.write < 0)
        return kFileNotFound;

    std::vector<QByteArray> words{"sh", "-c", kLauncher, "sh"};
    for (const QString& argument : arguments)
        words.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, status.write, 3);
    pid_t launcher = 0;
    const int spawned = posix_spawn(&launcher, "/bin/sh", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    status.closeWrite();
    if (spawned != 0)
        return kFileNotFound;
    while (::waitpid(launcher, nullptr, 0) < 0 && errno == EINTR) {
    }

    pollfd ready{status.read, POLLIN, 0};
    int polled = 0;
    do {
        polled = ::poll(&ready, 1, kOpenerVerdictMs);
    } while (polled < 0 && errno == EINTR);
    if (polled <= 0)
        return kOpened;  // still running: a browser or mail program that stays open
    char text[16] = {};
    const ssize_t length = ::read(status.read, text, sizeof text - 1);
    if (length <= 0)
        return kOpened;
    return QByteArray(text, length).trimmed() == "0" ? kOpened : kAssociationInvalid;
}

}  // namespace shell
