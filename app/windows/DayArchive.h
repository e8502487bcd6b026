#pragma once

#include "platform/unlha32/Unlha32.h"

#include <QList>
#include <QString>

#include <future>

class CRaceApp;
class QWidget;

// The archive of a data command of the main window, for the length of the command. It asks for
// the archive as ExtractArchive does and decodes it into memory, where the day is read from; the
// Temp folder gets the archive's files all the same, written on a thread of their own while the
// day is read and its window runs. An archive that does not decode whole is extracted into the
// Temp folder by the archiver as before, its code shown, and the day read from there.
class DayArchive {
public:
    // kind as ExtractArchive's.
    DayArchive(const CRaceApp& app, int kind, QWidget* parent);
    // Waits for the files to be in the Temp folder; a failure to write them shows the archiver's
    // code, as an extraction would have.
    ~DayArchive();
    DayArchive(const DayArchive&) = delete;
    DayArchive& operator=(const DayArchive&) = delete;

    // False when the user cancelled.
    bool chosen() const { return m_chosen; }
    // The decoded files, or null when the day is to be read from the Temp folder.
    const QList<unlha32::MemberFile>* files() const { return m_decoded ? &m_files : nullptr; }

private:
    QWidget* m_parent = nullptr;
    bool m_chosen = false;
    bool m_decoded = false;
    QList<unlha32::MemberFile> m_files;
    std::future<int> m_written;  // the archiver's code of writing them into the Temp folder
};
