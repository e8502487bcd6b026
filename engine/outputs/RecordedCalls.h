#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <vector>

// One call as the record file (kind 5) keeps it: its number, the fixed block of its numeric
// arguments and text lengths (little-endian), then its texts without terminators.
struct MlRecordedCall {
    std::uint16_t number = 0;
    QByteArray block;
    std::vector<QByteArray> texts;

    // The bytes of the call in the call stream.
    QByteArray bytes() const;
};

// The calls by their export's ordinal, the creation and close records apart.
namespace mlrecord {

MlRecordedCall creation();
MlRecordedCall close();
MlRecordedCall setFieldText(QByteArrayView name, QByteArrayView value);
MlRecordedCall setFieldGrid(QByteArrayView name, int row, QByteArrayView value);
MlRecordedCall setFieldBarcode(QByteArrayView name, QByteArrayView code);
MlRecordedCall setFieldImage(QByteArrayView name, QByteArrayView fileName);
MlRecordedCall setFieldGraph(QByteArrayView name, QByteArrayView data);
MlRecordedCall setLong(int id, std::int32_t value);
MlRecordedCall setString(int id, QByteArrayView text);
// `formIndex` is the form file's place in the form index, 1 for the first; 0 when not embedded.
MlRecordedCall setForm(int formIndex, int pageNumber, QByteArrayView pageKey, int scale, std::int32_t offsetX,
                       std::int32_t offsetY);
// A settings file is embedded in the form stream (`settingsIndex` > 0) and its list left out;
// settings given as a list have index 0.
MlRecordedCall setDevMode(int settingsIndex, int mode, QByteArrayView printerName, QByteArrayView settingsList);
MlRecordedCall startDoc(QByteArrayView docName);
MlRecordedCall endPage();
MlRecordedCall endDoc();
MlRecordedCall abortDoc();
MlRecordedCall drawForm(int part);
MlRecordedCall drawGraph(int kind, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                         QByteArrayView values, QByteArrayView fonts, QByteArrayView axis, QByteArrayView series,
                         QByteArrayView categories);
MlRecordedCall drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
MlRecordedCall drawBox(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                       std::int32_t radius, int corners);
MlRecordedCall drawEllipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
MlRecordedCall drawArc(const std::int32_t (&values)[8], int shape);
MlRecordedCall drawPolygon(int closed, int straight, QByteArrayView points);
MlRecordedCall drawText(const std::int32_t (&box)[4], const int (&layout)[7], QByteArrayView text);
MlRecordedCall drawImage(const std::int32_t (&box)[4], std::int32_t resolution, int operation, QByteArrayView fileName);
MlRecordedCall setFont(QByteArrayView face, int size, int italic, int bold, int widthPercent, int angle);
MlRecordedCall drawBarcode(const std::int32_t (&placement)[3], QByteArrayView widths, const int (&settings)[4],
                           QByteArrayView code);

}  // namespace mlrecord
