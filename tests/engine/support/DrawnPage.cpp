/*
 * Compiles the object lines into a one-page form, loads it through a memory buffer and draws its
 * parts onto one bitmap. The render state is set once in the constructor; the cache is handed back
 * after each draw for the next.
 */
#include "tests/engine/support/DrawnPage.h"

#include "engine/formpage/FormDrawing.h"
#include "engine/forms/FormLoader.h"
#include "tests/engine/support/FormFixture.h"

#include <QBuffer>

#include <gtest/gtest.h>

DrawnPage::DrawnPage(const QString& objects, const Options& options)
    : m_dc(options.size, options.resolution, options.resolution), m_colorMode(options.colorMode)
{
    QByteArray bytes = formfixture::compile(QStringLiteral("form\npage key=\"P\"\n") + objects);
    QBuffer file(&bytes);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(loadForm(file, 1, {}, m_form), 0);
    const int reference = options.referenceResolution > 0 ? options.referenceResolution : options.resolution;
    m_state.binding.kind = options.kind;
    m_state.binding.drawResolution = options.resolution;
    m_state.binding.referenceResolution = reference;
    // Hundredths of a twip per pixel: 144000 / 1440 = 100, 144000 / 600 = 240. The division
    // truncates, and a resolution of 0 would divide by zero.
    m_state.binding.drawPixelSize = 144000 / options.resolution;
    m_state.binding.referencePixelSize = 144000 / reference;
    m_state.scale = options.scale;
}

int DrawnPage::draw(int part)
{
    MlRenderTarget target{m_dc, m_dc, m_state, m_form, m_patterns, m_colorMode, false, false, false, false, m_cache};
    const int rc = drawFormPage(target, part);
    m_cache = target.cache;
    return rc;
}
