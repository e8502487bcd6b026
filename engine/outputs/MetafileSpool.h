#pragma once

#include "engine/include/mlreport.h"
#include "platform/files/FileLock.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The pages of a metafile instance (kind 4): each page is an enhanced metafile at the output path
// + ".$ctmp1$", collected into ".$ctmp2$" at its end (through ".$ctmp3$"), and at the end of the
// document the spool file - header, page index and pages - replaces the output path whole. The
// instance holds the output path's lock from creation to close.
class MlMetafileSpool {
public:
    struct IndexEntry {
        std::int32_t offset = 0;
        std::int32_t size = 0;
    };

    // 0 and the spool, or ML_ERR_FILE_CREATE when another instance holds the path.
    static int begin(const QByteArray& outputPath, std::int32_t width, std::int32_t height,
                     std::unique_ptr<MlMetafileSpool>& spool);
    ~MlMetafileSpool();
    MlMetafileSpool(const MlMetafileSpool&) = delete;
    MlMetafileSpool& operator=(const MlMetafileSpool&) = delete;

    // The page's metafile referenced to the printer context: 0 and its context, or ML_ERR_METAFILE.
    int startPage(MLHDC reference, MLHDC& page);
    // Closes the page's metafile and adds it to the pages: 0, ML_ERR_FILE_WRITE or
    // ML_ERR_FILE_CREATE; a page that fails is not among the pages.
    int endPage(MLHDC page);
    // With at least one page, writes the spool file: 0, ML_ERR_FILE_CREATE or ML_ERR_FILE_WRITE,
    // the output path left as it was on failure. The pages are gone afterwards either way.
    int endDoc(QByteArrayView docName, const std::array<QByteArray, 5>& textSlots);
    // The pages are dropped.
    void abortDoc();

    const std::vector<IndexEntry>& pages() const { return m_index; }

private:
    MlMetafileSpool(const QByteArray& outputPath, std::int32_t width, std::int32_t height);
    QByteArray header(QByteArrayView docName, const std::array<QByteArray, 5>& textSlots) const;
    int collect();
    void dropPages();

    QByteArray m_outputPath;
    std::int32_t m_width;
    std::int32_t m_height;
    std::vector<IndexEntry> m_index;
    std::int64_t m_total = 0;
    std::unique_ptr<files::FileLock> m_lock;
};
