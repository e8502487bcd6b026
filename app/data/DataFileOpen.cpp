#include "app/data/DataFileOpen.h"

#include "app/data/DataVersionMessage.h"
#include "app/data/RecordReader.h"

#include <QFile>

bool OpenDataFile(QFile& file)
{
    if (IsDataFileTooLarge(file.fileName())) {
        ShowDataFileTooLargeMessage(file.fileName());
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        ShowDataVersionMessage();
        return false;
    }
    return true;
}
