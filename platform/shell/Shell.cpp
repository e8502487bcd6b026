#include "platform/shell/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace shell {

int open(const QString& target)
{
    QUrl url(target);
    if (url.scheme().size() <= 1) {  // no scheme, or a drive letter
        const QFileInfo file(target);
        if (!file.exists())
            return kFileNotFound;
        url = QUrl::fromLocalFile(file.absoluteFilePath());
    }
    return QDesktopServices::openUrl(url) ? kOpened : kNoAssociation;
}

}  // namespace shell
