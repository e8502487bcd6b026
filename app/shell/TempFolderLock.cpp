/*
 * Makes a caller wait its turn for a folder by polling a lock file inside it. The first try is
 * immediate, so a free folder costs no delay.
 */
#include "app/shell/TempFolderLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>

namespace {

constexpr int kNoticeAfterMs = 1500;
constexpr int kPollMs = 100;

}  // namespace

TempFolderLock::TempFolderLock(const QString& tempDir) : m_tempDir(tempDir), m_lock(lockFilePath(tempDir))
{ }

QString TempFolderLock::lockFilePath(const QString& tempDir)
{
    return QDir(tempDir).filePath(QStringLiteral(".pertn-temp.lock"));
}

bool TempFolderLock::acquire(const WaitNotice& notice)
{
    QElapsedTimer waited;
    waited.start();
    bool noticed = false;
    for (;;) {
        const files::FileLock::Result result = m_lock.tryLock();
        if (result != files::FileLock::Result::Busy)
            return true;
        // Reached only after a failed try, so about 15 polls of 100 ms pass before the notice.
        // Once it answers true, the loop waits without a limit.
        if (!noticed && waited.elapsed() >= kNoticeAfterMs) {
            noticed = true;
            if (!notice(waitingMessage(m_tempDir)))
                return false;
        }
        // Lets windows repaint but holds back clicks and keys, so that no second command starts
        // from inside this wait.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, kPollMs);
        QThread::msleep(kPollMs);
    }
}

QString TempFolderLock::waitingMessage(const QString& tempDir)
{
    return QStringLiteral("他のぺるたんが一時ﾌｫﾙﾀﾞを使用中です。\n[ %1 ]").arg(QDir::toNativeSeparators(tempDir));
}
