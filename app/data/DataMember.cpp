/*
 * Searches exact names first, so an exact match wins over a later one in other case. Neither loop
 * stops early, which lets the last duplicate win.
 */
#include "app/data/DataMember.h"

const QByteArray* findDataMember(const QList<unlha32::MemberFile>& files, const QString& name)
{
    const QByteArray* found = nullptr;
    for (const unlha32::MemberFile& file : files) {
        if (file.fileName == name)
            found = &file.data;
    }
    if (found)
        return found;
    for (const unlha32::MemberFile& file : files) {
        if (file.fileName.compare(name, Qt::CaseInsensitive) == 0)
            found = &file.data;
    }
    // The pointer leads into the caller's list and holds only while that list lives unchanged.
    return found;
}
