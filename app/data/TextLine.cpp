/*
 * Reads one line and strips one LF, then one CR before it.
 */
#include "app/data/TextLine.h"

#include <QIODevice>

QByteArray readTextLine(QIODevice& device)
{
    QByteArray line = device.readLine();
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}
