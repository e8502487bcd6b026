/*
 * Draws the current page of a form onto a render target, whole or only its fixed or variable part.
 * A guard first saves the drawing state of the contexts and sets the page's defaults, then a walk
 * goes through the page's draw list, filters each entry by part, reports bad ones to the user and
 * hands the others to the drawing function of their kind. Groups lead the walk into their members.
 * The guard puts the old state back at the end, also when drawing throws.
 */
#include "engine/formpage/FormDrawing.h"

#include "engine/forms/Fields.h"
#include "engine/forms/FormLayout.h"
#include "engine/forms/Page.h"
#include "engine/graph/GraphCall.h"
#include "engine/include/mlreport.h"
#include "engine/render/BarcodeDrawing.h"
#include "engine/render/GridDrawing.h"
#include "engine/render/ImageItem.h"
#include "engine/render/PenBrush.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShapeDrawing.h"
#include "engine/render/TextDrawing.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/UserInterface.h"

#include <algorithm>
#include <vector>

using namespace mlform;

namespace {

// Both offsets come from the group's field table but are read in records of every kind, so these
// two fields must keep the same place in all of them.
constexpr int kValid = fieldOffset(kGroupFields, "valid");
constexpr int kDamaged = fieldOffset(kGroupFields, "damaged");

// The fonts the contexts hold while a page draws, until a text selects its own.
gdi::Font placeholderFont()
{
    gdi::Font::Spec spec;
    spec.face = QStringLiteral("System");
    spec.height = 10;
    spec.weight = 400;
    return gdi::Font(spec);
}

// The drawing state of the contexts from before the page, put back when the page is done, and
// the defaults the page starts from in between.
class DeviceStateGuard {
public:
    // Each select or set call gives back the former value, so the initialisers save the old state
    // and set the new one in one step. They run in the order the members are declared, so m_shared
    // must stay ahead of the fonts. When both contexts are the same object, a second select would
    // return the placeholder as the old font, hence the copy of m_drawFont.
    explicit DeviceStateGuard(MlRenderTarget& target)
        : m_target(target), m_shared(&target.draw == &target.reference),
          m_drawFont(target.draw.select(placeholderFont())),
          m_referenceFont(m_shared ? m_drawFont : target.reference.select(placeholderFont())),
          m_bkColor(target.draw.setBkColor(Qt::white)), m_bkMode(target.draw.setBkMode(gdi::BkMode::Transparent)),
          m_textColor(target.draw.setTextColor(Qt::black)), m_pen(target.draw.pen()), m_brush(target.draw.brush())
    {
        // The cache is reset before the pen is made, because the pen is built from the cache's
        // values. Pen and brush were only read by the initialisers and are replaced here.
        target.cache = MlDrawCache{};
        target.draw.select(mlPen(target.state, target.cache.penValue, target.cache.penColor).value_or(gdi::Pen()));
        target.draw.select(gdi::Brush::hollow());
    }
    ~DeviceStateGuard()
    {
        gdi::DeviceContext& draw = m_target.draw;
        draw.select(m_pen);
        draw.select(m_brush);
        draw.setTextColor(m_textColor);
        draw.setBkMode(m_bkMode);
        draw.setBkColor(m_bkColor);
        draw.select(m_drawFont);
        // Only the font of the reference context was changed, and a shared context already has its
        // font back.
        if (!m_shared)
            m_target.reference.select(m_referenceFont);
    }
    // A copy would restore the state a second time, at the wrong moment.
    DeviceStateGuard(const DeviceStateGuard&) = delete;
    DeviceStateGuard& operator=(const DeviceStateGuard&) = delete;

private:
    MlRenderTarget& m_target;
    const bool m_shared;
    const gdi::Font m_drawFont;
    const gdi::Font m_referenceFont;
    const QColor m_bkColor;
    const gdi::BkMode m_bkMode;
    const QColor m_textColor;
    const gdi::Pen m_pen;
    const gdi::Brush m_brush;
};

void drawBigItem(MlRenderTarget& target, const MlPage& page, int index)
{
    switch (page.record(kBig, index).i16(big::kContent)) {
    case big::kBarcode:
        mlDrawBarcodeItem(target, page, index);
        break;
    case big::kImage:
        mlDrawImageItem(target, page, index);
        break;
    case big::kGraph:
        mlgraph::drawGraphItem(target, page, index);
        break;
    default:
        break;
    }
}

// One walk over the draw list of a page.
class FormWalk {
public:
    FormWalk(MlRenderTarget& target, const MlPage& page, MlDrawPart part)
        : m_target(target), m_page(page), m_part(part), m_shapesAndTexts(target.state.binding.kind != ML_KIND_RECORD)
    { }

    void run()
    {
        const int entries = m_page.drawListLength();
        for (int entry = 0; entry < entries; ++entry) {
            const MlObjectRef ref = m_page.drawEntry(entry);
            // The filter comes first, so a bad entry of a part not being drawn is not reported. A
            // reported entry is left out and the walk goes on.
            if (!skipped(ref) && !reportedBad(ref))
                draw(ref);
        }
    }

private:
    bool skipped(const MlObjectRef& ref) const
    {
        switch (ref.kind) {
        case kGroup:
            // Groups pass for every part, as drawGroup filters their members one by one.
            return false;
        case kLine:
        case kBox:
        case kCircle:
        case kArc:
        case kPolygon:
        case kText:
            return m_part == MlDrawPart::Variable || !m_shapesAndTexts;
        case kData:
        case kGrid:
            return m_part == MlDrawPart::Fixed || !m_shapesAndTexts;
        case kBig: {
            // Any value but 1 counts as variable. With the part All neither test applies, so both
            // sorts are drawn.
            const bool fixed = m_page.record(kBig, ref.index).i16(big::kFixed) == 1;
            return (m_part == MlDrawPart::Fixed && !fixed) || (m_part == MlDrawPart::Variable && fixed);
        }
        default:
            return true;
        }
    }

    // A draw list entry whose object is not valid, or is damaged, is shown to the user instead.
    bool reportedBad(const MlObjectRef& ref) const
    {
        const MlRecord record = m_page.record(ref.kind, ref.index);
        // Reason 1 means in range but not valid; reason 2 means out of range or damaged. An object
        // that is both not valid and damaged is reported with 1.
        if (ref.inRange && record.i16(kValid) != 1)
            return report(ref.kind, 1);
        if (!ref.inRange || record.i16(kDamaged) == 1)
            return report(ref.kind, 2);
        return false;
    }

    static bool report(int kind, int reason)
    {
        const std::string_view name = kKindName[std::size_t(kind)];
        const QString text = QString::fromLatin1(name.data(), qsizetype(name.size())) + QLatin1Char(' ')
            + QString::number(reason);
        ui::current().messageBox(nullptr, text, QStringLiteral("Draw Error"), ui::Buttons::Ok, ui::Icon::None);
        // The constant true lets reportedBad return the report directly.
        return true;
    }

    void draw(const MlObjectRef& ref)
    {
        const MlRecord record = m_page.record(ref.kind, ref.index);
        switch (ref.kind) {
        case kGroup:
            drawGroup(ref.index);
            break;
        case kLine:
            drawLineObject(m_target, record);
            break;
        case kBox:
            drawBoxObject(m_target, record);
            break;
        case kCircle:
            drawCircleObject(m_target, record);
            break;
        case kArc:
            drawArcObject(m_target, record);
            break;
        case kPolygon:
            drawPolygonObject(m_target, m_page, ref.index);
            break;
        case kText:
            if (const std::optional<QByteArray> text = m_page.runText(kText, ref.index))
                drawTextObject(m_target, record, *text);
            break;
        case kData:
            drawData(record, ref.index);
            break;
        case kGrid:
            drawGridObject(m_target, m_page, ref.index);
            break;
        case kBig:
            // A fixed item is drawn without a value; a variable one needs a value set.
            if (record.i16(big::kFixed) == 1 || !m_page.bigValue(ref.index).isEmpty())
                drawBigItem(m_target, m_page, ref.index);
            break;
        default:
            break;
        }
    }

    void drawData(MlRecord record, int index)
    {
        const QByteArray value = mlfields::dataValue(m_page, index);
        if (value.isEmpty())
            return;
        // Only what follows the first tab is drawn: "12\tABC" shows ABC, and a value without a tab
        // is shown whole.
        const qsizetype tab = value.indexOf('\t');
        drawTextObject(m_target, record, tab < 0 ? value : value.mid(tab + 1));
    }

    // Members are filtered by the part but not checked; a group met again inside itself is not
    // walked a second time, so a form whose groups contain each other still ends.
    void drawGroup(int index)
    {
        // The list holds the groups on the path being walked, not all those seen, so a group that
        // stands twice side by side is drawn twice.
        if (std::find(m_openGroups.begin(), m_openGroups.end(), index) != m_openGroups.end())
            return;
        m_openGroups.push_back(index);
        // A group's members may run on into the records after its own, so the stored count is
        // limited to what is left of the array. With 5 group records and index 3, that is two
        // records' worth. The 64-bit product cannot overflow.
        const std::int64_t inArray = std::int64_t(m_page.count(kGroup) - index) * kGroupMembersPerRecord;
        const int members = int(std::min<std::int64_t>(m_page.groupMemberCount(index), inArray));
        for (int k = 0; k < members; ++k) {
            const MlObjectRef member = m_page.groupMember(index, k);
            // A member out of range is passed over without a report.
            if (member.inRange && !skipped(member))
                draw(member);
        }
        m_openGroups.pop_back();
    }

    MlRenderTarget& m_target;
    const MlPage& m_page;
    const MlDrawPart m_part;
    // The record kind writes its objects into its file instead of drawing them.
    const bool m_shapesAndTexts;
    std::vector<int> m_openGroups;
};

}  // namespace

int drawFormPage(MlRenderTarget& target, int part)
{
    if (part < int(MlDrawPart::All) || part > int(MlDrawPart::Variable))
        return ML_ERR_PARAMETER;
    const MlPage* page = target.form.page();
    // A form without a page draws nothing, and that counts as success.
    if (!page)
        return 0;
    try {
        // The guard lives inside the try block, so the contexts have their old state back before
        // the handler returns.
        const DeviceStateGuard guard(target);
        FormWalk(target, *page, MlDrawPart(part)).run();
    } catch (...) {
        // Any exception ends as this one code, so none reaches the caller; what was drawn before
        // it stays.
        return ML_ERR_PARAMETER;
    }
    return 0;
}
