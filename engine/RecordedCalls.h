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

}  // namespace mlrecord
