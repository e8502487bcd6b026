/*
 * Draws an image item of a page from a file and lists the file names of the fixed items. The name
 * comes from the item's tab-separated definition if the item is fixed, otherwise from the value
 * the page holds for it. Once foundFile has turned it into a path, the ending of the name decides
 * between playing a metafile into the item's box and drawing a bitmap.
 */
#include "engine/render/ImageItem.h"

#include "engine/forms/FormLayout.h"
#include "engine/forms/Page.h"
#include "engine/outputs/SpoolFiles.h"
#include "engine/render/Coordinates.h"
#include "engine/render/DibDrawing.h"
#include "engine/render/MetafileImage.h"
#include "engine/render/RenderTarget.h"

#include <QList>

#include <optional>

namespace {

constexpr int kX = mlform::fieldOffset(mlform::kBigFields, "x");
constexpr int kY = mlform::fieldOffset(mlform::kBigFields, "y");
constexpr int kWidth = mlform::fieldOffset(mlform::kBigFields, "width");
constexpr int kHeight = mlform::fieldOffset(mlform::kBigFields, "height");
// Upper limit for the resolution token. The value 0 is allowed and fits the image into the box.
constexpr int kMaxResolution = 10000;

bool isMetafileName(const QByteArray& name)
{
    // The dot is not required and case does not matter: "logo.wmf" and "LOGOWMF" both count as
    // metafiles.
    const QByteArray upper = name.toUpper();
    return upper.endsWith("WMF") || upper.endsWith("EMF");
}

}  // namespace

void mlDrawImageItem(MlRenderTarget& target, const MlPage& page, int index)
{
    if (target.state.binding.kind == ML_KIND_RECORD)
        return;
    const std::optional<QByteArray> definition = page.runText(mlform::kBig, index);
    if (!definition)
        return;
    const QList<QByteArray> tokens = definition->split('\t');
    // A missing token reads as empty, so a short definition means copy and resolution 0 instead of
    // an index past the list.
    const auto token = [&](qsizetype k) { return k < tokens.size() ? tokens[k] : QByteArray(); };
    const MlRecord record = page.record(mlform::kBig, index);
    const bool fixed = record.i16(mlform::big::kFixed) == 1;
    const QByteArray name = fixed ? token(3) : page.bigValue(index);
    // Text that is not a number also gives 0 and so fits the image into the box.
    const int resolution = token(2).trimmed().toInt();
    if (name.isEmpty() || resolution < 0 || resolution > kMaxResolution)
        return;
    const QString path = mlspoolfiles::foundFile(target.imageFolder, name);
    if (path.isEmpty())
        return;
    const std::int64_t x = record.i32(kX);
    const std::int64_t y = record.i32(kY);
    const QPoint topLeft = mlDevicePoint(target.state, x, y);
    // The sums are made in 64 bits, and the box size is the difference of two converted positions,
    // so items that adjoin on the form also adjoin in pixels.
    const QPoint bottomRight = mlDevicePoint(target.state, x + record.i32(kWidth), y + record.i32(kHeight));
    const QRect box(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
    if (isMetafileName(name)) {
        mlDrawMetafile(target.draw, path, box);
        return;
    }
    const MlDibPlacement placement{target.state.scale,
                                   target.state.binding.drawResolution,
                                   resolution,
                                   box,
                                   token(1).trimmed().toInt() == 1,
                                   fixed || target.imageStretch};
    // The result code is dropped: a bitmap that fails leaves its place empty and the page goes on.
    mlDrawDibFile(target.draw, path, placement);
}

QList<QByteArray> mlFixedImageNames(const MlPage& page)
{
    QList<QByteArray> names;
    for (int index = 0; index < page.count(mlform::kBig); ++index) {
        const MlRecord record = page.record(mlform::kBig, index);
        // Records of this type can hold other content than images, so the content is checked here.
        // mlDrawImageItem makes no such check and relies on its caller to pass an image item.
        if (record.i16(mlform::big::kContent) != mlform::big::kImage || record.i16(mlform::big::kFixed) != 1)
            continue;
        const std::optional<QByteArray> definition = page.runText(mlform::kBig, index);
        const QList<QByteArray> tokens = definition ? definition->split('\t') : QList<QByteArray>{};
        // The name is token 3, hence more than three tokens. A file used by two items is listed
        // twice.
        if (tokens.size() > 3 && !tokens[3].isEmpty())
            names.append(tokens[3]);
    }
    return names;
}
