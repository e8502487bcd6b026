#include "engine/forms/Form.h"

using namespace mlform;

QByteArrayView MlForm::title(int index) const
{
    static constexpr std::string_view kNames[] = {"title1", "title2", "title3"};
    if (index < 1 || index > 3)
        return {};
    return header().text(fieldOffset(kHeaderFields, kNames[index - 1]), 33);
}

QByteArrayView MlForm::lineStartChars() const
{
    return header().text(fieldOffset(kHeaderFields, "lineStart"), 193);
}

QByteArrayView MlForm::lineEndChars() const
{
    return header().text(fieldOffset(kHeaderFields, "lineEnd"), 68);
}

std::int32_t MlForm::pageCount() const
{
    return header().i32(fieldOffset(kHeaderFields, "pageCount"));
}

void MlForm::replaceHeader(QByteArray header)
{
    freeTables();
    m_header = std::move(header);
}

void MlForm::freeTables()
{
    m_pages.clear();
    m_fonts.clear();
    m_page.reset();
}

void MlForm::clear()
{
    freeTables();
    m_header.clear();
}
