#pragma once

#include "engine/outputs/RecordedCalls.h"
#include "platform/files/FileLock.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The record file of a record instance (kind 5): the calls, the form and image files they name
// and the page marks, kept in three streams at the output path + ".$rtmp1$" (forms), ".$rtmp2$"
// (images) and ".$rtmp3$" (calls) from creation on, and written to the output path whole at
// close. The instance holds the output path's lock from creation to close.
class MlRecordFile {
public:
    struct Entry {
        std::int32_t offset = 0;  // in its stream
        std::int32_t size = 0;
        QByteArray name;  // as the call gave it
    };
    struct Mark {
        std::int32_t offset = 0;
        std::int32_t bytes = 0;
    };

    // Creates the streams and records the creation: 0, ML_ERR_FILE_CREATE when the streams cannot
    // be created or another instance holds the path, ML_ERR_FILE_WRITE when the record fails.
    static int begin(const QByteArray& outputPath, std::int32_t width, std::int32_t height,
                     std::unique_ptr<MlRecordFile>& record);
    ~MlRecordFile();
    MlRecordFile(const MlRecordFile&) = delete;
    MlRecordFile& operator=(const MlRecordFile&) = delete;

    // Appends a call: 0, or ML_ERR_FILE_WRITE with the call stream as it was before.
    int record(const MlRecordedCall& call);
    // A page mark at the end of the calls so far.
    void markPage();
    // The place (1 for the first) of a form or image file in its index, embedding the file at
    // `found` the first time its name is given; 0 when it was not found (nothing embedded), or
    // ML_ERR_FILE_READ / ML_ERR_FILE_WRITE.
    int embedForm(QByteArrayView name, const QString& found);
    int embedImage(QByteArrayView name, const QString& found);
    // Records the close and a last mark and writes the record file: 0, ML_ERR_FILE_CREATE or
    // ML_ERR_FILE_WRITE, the output path left as it was on failure.
    int finish(const std::array<QByteArray, 5>& textSlots);

private:
    struct Stream {
        QFile file;
        std::vector<Entry> entries;
    };

    MlRecordFile(const QByteArray& outputPath, std::int32_t width, std::int32_t height);
    static int embed(Stream& stream, QByteArrayView name, const QString& found);
    QByteArray header(const std::array<QByteArray, 5>& textSlots) const;
    QByteArray indexes() const;
    void removeStreams();

    QByteArray m_outputPath;
    std::int32_t m_width;
    std::int32_t m_height;
    Stream m_forms;
    Stream m_images;
    QFile m_calls;
    std::vector<Mark> m_marks;
    std::int32_t m_lastMark = 0;
    bool m_finished = false;
    std::unique_ptr<files::FileLock> m_lock;
};
