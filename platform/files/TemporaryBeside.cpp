/*
 * Creates a hidden file in the target's folder, drawing a new random name while the drawn one is
 * taken, up to a fixed number of attempts.
 */
#include "platform/files/TemporaryBeside.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace files {

bool openTemporaryBeside(const QFileInfo& target, QFile& temporary)
{
    constexpr int kAttempts = 16;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // The number is written in base 36: for /a/b.txt, a draw of 36 gives /a/.b.txt.10.
        temporary.setFileName(QStringLiteral("%1/.%2.%3")
                                  .arg(target.absolutePath(), target.fileName(),
                                       QString::number(QRandomGenerator::global()->generate64(), 36)));
        // NewOnly makes the open fail on an existing file instead of truncating it.
        if (temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        if (!temporary.exists())
            return false;  // not a name taken: the folder refuses
    }
    return false;
}

}  // namespace files
