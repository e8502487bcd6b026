#include "app/shell/TempFolderLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

namespace {

constexpr int kNoticeAfterMs = 1500;
constexpr int kPollMs = 100;

}  // namespace

CTempFolderLock::CTempFolderLock(const QString& tempDir)
    : m_tempDir(tempDir), m_lock(QDir(tempDir).filePath(QStringLiteral(".pertn-temp.lock")))
{
    // Held for as long as a window stays open: only a holder that died makes it stale.
    m_lock.setStaleLockTime(0);
}

bool CTempFolderLock::Acquire(const WaitNotice& notice)
{
    QElapsedTimer waited;
    waited.start();
    bool noticed = false;
    while (!m_lock.tryLock(kPollMs)) {
        if (m_lock.error() != QLockFile::LockFailedError)
            return true;
        if (!noticed && waited.elapsed() >= kNoticeAfterMs) {
            noticed = true;
            if (!notice(WaitingMessage(m_tempDir)))
                return false;
        }
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}

QString CTempFolderLock::WaitingMessage(const QString& tempDir)
{
    return QStringLiteral("他のぺるたんが一時ﾌｫﾙﾀﾞを使用中です。\n[ %1 ]").arg(QDir::toNativeSeparators(tempDir));
}
