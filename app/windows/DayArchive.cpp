/*
 * Decodes the chosen archive in memory and writes its files to the Temp folder in the background.
 * The destructor joins that writer, so an object declared after a TempFolderLock finishes writing
 * before the lock object is destroyed.
 */
#include "app/windows/DayArchive.h"

#include "app/shell/RaceApp.h"
#include "app/windows/ExtractArchive.h"

DayArchive::DayArchive(const CRaceApp& app, int kind, QWidget* parent) : m_parent(parent)
{
    const QString archive = askForArchive(app, kind, parent);
    if (archive.isEmpty())
        return;
    m_chosen = true;
    unlha32::MemoryExtraction extraction = unlha32::extractToMemory(archive);
    // The chosen flag is already set, so callers go on and, with files() null, read the Temp
    // folder.
    if (extraction.result.code != 0) {
        extractChosenArchive(app, archive, parent);
        return;
    }
    m_decoded = true;
    m_files = std::move(extraction.members);
    // The thread gets its own copy of the list, whose files share their bytes with ours.
    m_written = std::async(std::launch::async, [files = m_files, folder = app.tempDir()] {
        return unlha32::writeFiles(files, folder).code;
    });
}

DayArchive::~DayArchive()
{
    // No writer was started if the user cancelled or the archiver extracted the files itself.
    if (!m_written.valid())
        return;
    if (const int code = m_written.get())
        showExtractFailure(code, m_parent);
}
