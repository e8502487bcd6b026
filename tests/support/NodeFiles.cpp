/*
 * Makes file system nodes that are not ordinary files and checks later that nothing has replaced
 * or filled them. The check relies on how makeNode made each one: the device by its numbers, the
 * FIFO and the folder by being empty.
 */
#include "tests/support/NodeFiles.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace testsupport {
namespace {

// The numbers of /dev/null: whatever might be written into it goes nowhere.
const dev_t kNullDevice = makedev(1, 3);

bool fifoEmpty(const QByteArray& name)
{
    // Without O_NONBLOCK, opening a FIFO that has no writer would block the test.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    char byte = 0;
    const ssize_t got = ::read(fd, &byte, 1);
    ::close(fd);
    // End of file means no writer and no data left; EAGAIN means a writer has it open but nothing
    // is waiting. A byte that does arrive is taken out by this check.
    return got == 0 || (got < 0 && errno == EAGAIN);
}

}  // namespace

const char* nodeName(Node node)
{
    switch (node) {
    case Node::CharacterDevice:
        return "character_device";
    case Node::Fifo:
        return "fifo";
    case Node::Folder:
        return "folder";
    }
    return "";
}

QString makeNode(Node node, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (node) {
    case Node::CharacterDevice:
        if (::geteuid() != 0)
            return QStringLiteral("only root may make a character device");
        if (::mknod(name.constData(), S_IFCHR | 0666, kNullDevice) != 0)
            return QString::fromLocal8Bit(std::strerror(errno));
        return QString();
    case Node::Fifo:
        return ::mkfifo(name.constData(), 0666) == 0 ? QString() : QString::fromLocal8Bit(std::strerror(errno));
    case Node::Folder:
        return QDir().mkdir(path) ? QString() : QStringLiteral("no folder %1").arg(path);
    }
    return QStringLiteral("no such node");
}

bool nodeUnchanged(Node node, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info { };
    // lstat does not follow links, so a symbolic link put in the node's place counts as a change,
    // even one to /dev/null.
    if (::lstat(name.constData(), &info) != 0)
        return false;
    switch (node) {
    case Node::CharacterDevice:
        return S_ISCHR(info.st_mode) && info.st_rdev == kNullDevice;
    case Node::Fifo:
        return S_ISFIFO(info.st_mode) && fifoEmpty(name);
    case Node::Folder:
        // Hidden entries count too, so a leftover dot file shows.
        return S_ISDIR(info.st_mode) && QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    return false;
}

}  // namespace testsupport
