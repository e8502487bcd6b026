/*
 * Wraps the platform's folder selection and converts paths between the form a text field shows and
 * the form the selection starts from. The two conversions fit together: fieldText turns "D:/" into
 * "D:", and startFolder makes it "D:/" again.
 */
#include "app/windows/FolderBrowser.h"

#include "platform/ui/UserInterface.h"

#include <QDir>

namespace {

bool endsWithSeparator(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) || path.endsWith(QDir::separator());
}

// "/" itself, or a drive root such as "D:/", whose last ":" is the second-to-last character.
bool isRoot(const QString& path)
{
    return path.size() == 1 || path.lastIndexOf(QLatin1Char(':')) == path.size() - 2;
}

}  // namespace

CFolderBrowser::CFolderBrowser(const QString& initialFolder, QWidget* owner)
    : m_initialFolder(initialFolder), m_owner(owner)
{ }

QString CFolderBrowser::startFolder(const QString& folder)
{
    QString start = folder;
    // "C:/data/" loses its slash because its colon is at index 1, not 6; "D:/" has it at 1, which
    // is size minus 2, and stays whole.
    if (endsWithSeparator(start) && !isRoot(start))
        start.chop(1);
    // On Windows a bare "D:" means the current folder of that drive, not its root.
    if (start.endsWith(QLatin1Char(':')))
        start += QLatin1Char('/');
    return start;
}

QString CFolderBrowser::fieldText(const QString& path)
{
    QString text = path;
    if (endsWithSeparator(text) && text.size() > 1)
        text.chop(1);
    return text;
}

int CFolderBrowser::DoModal()
{
    const QString chosen = ui::current().browseFolder(m_owner, QStringLiteral("ﾃﾞｨﾚｸﾄﾘの選択"),
                                                      startFolder(m_initialFolder));
    if (chosen.isEmpty())
        return IdCancel;
    m_path = chosen;
    return IdOk;
}
