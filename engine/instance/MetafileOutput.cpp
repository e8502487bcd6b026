// Kinds 4 and 5 of MlContext: the metafile pages and the record file.
#include "engine/instance/MlContext.h"

#include "engine/include/mlreport.h"
#include "engine/outputs/MetafileSpool.h"
#include "engine/outputs/RecordFile.h"
#include "engine/outputs/SpoolFiles.h"

#include <cstring>

namespace {

constexpr std::size_t kMaxOutputPath = 260;

bool outputPathGiven(const char* path)
{
    return path && *path && strnlen(path, kMaxOutputPath + 1) <= kMaxOutputPath;
}

}  // namespace

// The window context goes and the printer draws; its pages are metafiles from the first page on.
// An empty path is refused too: the temporaries would be named after nothing, in whatever
// folder the process is in.
int MlContext::setUpMetafile(const Creation& creation)
{
    if (!outputPathGiven(creation.path) || creation.width <= 0 || creation.height <= 0)
        return ML_ERR_PARAMETER;
    if (!mlspoolfiles::outputWritable(creation.path))
        return ML_ERR_FILE_CREATE;
    if (const int rc = MlMetafileSpool::begin(creation.path, creation.width, creation.height, m_spool))
        return rc;
    m_outputPath = creation.path;
    if (m_ownsWindowDC)
        deviceAccess().releaseWindowDC(m_binding.window, m_binding.drawDC);
    m_ownsWindowDC = false;
    m_binding.drawDC = m_binding.referenceDC;
    m_binding.drawResolution = m_binding.referenceResolution;
    m_binding.drawPixelSize = m_binding.referencePixelSize;
    m_render.binding = m_binding;
    return 0;
}

int MlContext::setUpRecord(const Creation& creation)
{
    if (!outputPathGiven(creation.path))
        return ML_ERR_PARAMETER;
    if (!mlspoolfiles::outputWritable(creation.path))
        return ML_ERR_FILE_CREATE;
    m_outputPath = creation.path;
    return MlRecordFile::begin(m_outputPath, creation.width, creation.height, m_record);
}

int MlContext::startMetafilePage()
{
    MLHDC page = 0;
    if (const int rc = m_spool->startPage(m_binding.drawDC, page))
        return rc;
    m_binding.savedDC = m_binding.drawDC;
    m_binding.drawDC = page;
    refreshDrawResolution();
    return 0;
}

int MlContext::endMetafilePage()
{
    if (!m_binding.savedDC)
        return 0;
    const MLHDC page = std::exchange(m_binding.drawDC, m_binding.savedDC);
    m_binding.savedDC = 0;
    m_render.binding = m_binding;
    return m_spool->endPage(page);
}

// A page abandoned: its metafile goes unwritten into the pages.
void MlContext::dropMetafilePage()
{
    if (!m_spool || !m_binding.savedDC)
        return;
    deviceAccess().deleteDC(std::exchange(m_binding.drawDC, m_binding.savedDC));
    m_binding.savedDC = 0;
    m_render.binding = m_binding;
}

int MlContext::record(const MlRecordedCall& call)
{
    return m_record ? m_record->record(call) : 0;
}

int MlContext::embedImage(QByteArrayView fileName)
{
    if (!m_record)
        return 0;
    const int index = m_record->embedImage(fileName, mlspoolfiles::foundFile(m_imageFolder, fileName));
    return index < 0 ? index : 0;
}

int MlContext::finish()
{
    return m_record ? m_record->finish(m_textSlots) : 0;
}
