/*
 * Tests the size before opening, so a file that is too large gets its own message and stays
 * unopened.
 */
#include "app/data/DataFileOpen.h"

#include "app/data/DataVersionMessage.h"
#include "app/data/RecordReader.h"

#include <QFile>

bool openDataFile(QFile& file)
{
    if (isDataFileTooLarge(file.fileName())) {
        showDataFileTooLargeMessage(file.fileName());
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        showDataVersionMessage();
        return false;
    }
    return true;
}
