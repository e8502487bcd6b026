#pragma once

#include "engine/forms/FormLayout.h"
#include "engine/forms/Page.h"
#include "engine/forms/Record.h"

#include <QByteArray>

#include <memory>
#include <vector>

// One page table entry.
struct MlPageEntry {
    std::int32_t offset = 0;
    QByteArray key;
};

// The form loaded into an instance: the header in its version 201 layout, the page table, the
// font table indexed by font number, and the one page that was selected.
class MlForm {
public:
    bool hasHeader() const { return !m_header.isEmpty(); }
    MlRecord header() const { return MlRecord(m_header.constData(), int(m_header.size())); }
    QByteArrayView title(int index) const;  // 1 to 3
    QByteArrayView lineStartChars() const;
    QByteArrayView lineEndChars() const;
    std::int32_t pageCount() const;

    const std::vector<MlPageEntry>& pages() const { return m_pages; }
    // Slot n holds the record of font number n; slots without a record are zero.
    const std::vector<QByteArray>& fonts() const { return m_fonts; }
    int fontCount() const { return int(m_fonts.size()); }

    MlPage* page() { return m_page.get(); }
    const MlPage* page() const { return m_page.get(); }

    // Keeps a new header; everything loaded from the previous file is freed.
    void replaceHeader(QByteArray header);
    void setPages(std::vector<MlPageEntry> pages) { m_pages = std::move(pages); }
    void setFonts(std::vector<QByteArray> fonts) { m_fonts = std::move(fonts); }
    void setPage(std::unique_ptr<MlPage> page) { m_page = std::move(page); }
    // Frees the tables and the page but keeps the header.
    void freeTables();
    void clear();

private:
    QByteArray m_header;
    std::vector<MlPageEntry> m_pages;
    std::vector<QByteArray> m_fonts;
    std::unique_ptr<MlPage> m_page;
};
