// Form files are outside input: load any bytes and draw the page they hold, with every field
// given a value, on a small bitmap. The "Draw Error" boxes of damaged objects are answered by a
// scripted user.
#include "engine/formpage/FormDrawing.h"
#include "engine/forms/ByteText.h"
#include "engine/forms/EditMask.h"
#include "engine/forms/Fields.h"
#include "engine/forms/Form.h"
#include "engine/forms/FormLoader.h"
#include "engine/instance/MlContext.h"
#include "engine/render/PatternBitmaps.h"
#include "engine/render/RenderTarget.h"
#include "platform/fonts/Fonts.h"
#include "platform/gdi/BitmapDC.h"
#include "platform/ui/ScriptedUserInterface.h"

#include <QBuffer>
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kResolution = 72;
constexpr int kMaxFields = 200;

// Values for every DATA, GRID and BIG field, so that the variable part draws too.
void fillFields(MlPage& page)
{
    using namespace mlform;
    MlEditSettings edit;
    for (const int kind : {kData, kGrid, kBig}) {
        for (int i = 0; i < page.count(kind) && i < kMaxFields; ++i) {
            const auto definition = page.runText(kind, i);
            if (!definition)
                continue;
            const QByteArrayView name = bytetext::part(*definition, '\t', 0);
            if (kind == kData)
                mlfields::setText(&page, name, "\x8A\xBF\x8E\x9A AB 12", edit);
            else if (kind == kGrid)
                mlfields::setGridRow(&page, name, 1, "1,\x82\xA0,ab", edit, ',');
            else
                mlfields::setBig(&page, name, 11, "4901234567894");
        }
    }
}

void drawPage(MlForm& form, int part)
{
    gdi::BitmapDC dc(QSize(300, 420), kResolution, kResolution);
    MlRenderState state;
    state.binding.kind = ML_KIND_BITMAP;
    state.binding.drawResolution = kResolution;
    state.binding.referenceResolution = kResolution;
    state.binding.drawPixelSize = 144000 / kResolution;
    state.binding.referencePixelSize = 144000 / kResolution;
    state.lineStartChars = form.lineStartChars().toByteArray();
    state.lineEndChars = form.lineEndChars().toByteArray();
    const MlPatternBitmaps patterns;
    MlRenderTarget target{dc, dc, state, form, patterns, 1, true, true, true, true, {}};
    drawFormPage(target, part);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication application(*argc, *argv);
    fonts::registerSubstitutes();
    ui::install(std::make_unique<ui::ScriptedUserInterface>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data), qsizetype(size));
    buffer.open(QIODevice::ReadOnly);
    MlForm form;
    if (loadForm(buffer, 1, "A4", form) != 0)
        return 0;
    drawPage(form, 2);
    fillFields(*form.page());
    drawPage(form, 1);
    return 0;
}
