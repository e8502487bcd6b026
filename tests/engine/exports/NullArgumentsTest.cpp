#include "engine/include/mlreport.h"
#include "tests/engine/support/BitmapPage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every export given no buffer or text where it needs one refuses the call as a parameter error
// (mlGetString's missing buffer is a memory error, mlMakeDevFile's missing file its file creation
// error, as they always were) and writes nothing. Where a null pointer has a meaning of its own it
// is left out here: no barcode widths (the defaults), no buffer for the printer names or settings
// (a question for the size needed).
struct NullCase {
    const char* what;
    int32_t (*call)(int32_t handle);
    int32_t expected;
};

char g_buffer[4096];

const NullCase kNullCases[] = {
    {"mlSetFieldText_name", [](int32_t h) { return mlSetFieldText(h, nullptr, "v"); }, ML_ERR_PARAMETER},
    {"mlSetFieldText_value", [](int32_t h) { return mlSetFieldText(h, "Bamei", nullptr); }, ML_ERR_PARAMETER},
    {"mlSetFieldGrid_value", [](int32_t h) { return mlSetFieldGrid(h, "Seiseki", 1, nullptr); }, ML_ERR_PARAMETER},
    {"mlSetFieldBarcode_result", [](int32_t h) { return mlSetFieldBarcode(h, "Code", "123", nullptr); },
     ML_ERR_PARAMETER},
    {"mlSetFieldImage_file", [](int32_t h) { return mlSetFieldImage(h, "Image", nullptr); }, ML_ERR_PARAMETER},
    {"mlSetFieldGraph_data", [](int32_t h) { return mlSetFieldGraph(h, "Graph", nullptr); }, ML_ERR_PARAMETER},
    {"mlSetString_folder", [](int32_t h) { return mlSetString(h, ML_FORM_FOLDER, nullptr); }, ML_ERR_PARAMETER},
    {"mlSetString_separator", [](int32_t h) { return mlSetString(h, ML_SEPARATOR, nullptr); }, ML_ERR_PARAMETER},
    {"mlSetString_slot", [](int32_t h) { return mlSetString(h, ML_TEXT_SLOT_1, nullptr); }, ML_ERR_PARAMETER},
    {"mlGetString_buffer", [](int32_t h) { return mlGetString(h, ML_GET_TITLE_1, nullptr); }, ML_ERR_MEMORY},
    {"mlSetFont_face", [](int32_t h) { return mlSetFont(h, nullptr, 100, 0, 0, 100, 0); }, ML_ERR_PARAMETER},
    {"mlGetFieldPoint_name", [](int32_t h) { return mlGetFieldPoint(h, nullptr, g_buffer); }, ML_ERR_PARAMETER},
    {"mlGetFieldPoint_buffer", [](int32_t h) { return mlGetFieldPoint(h, "Bamei", nullptr); }, ML_ERR_PARAMETER},
    {"mlSetForm_file", [](int32_t h) { return mlSetForm(h, nullptr, 1, "", 100, 0, 0); }, ML_ERR_PARAMETER},
    {"mlSetDevMode_settings", [](int32_t h) { return mlSetDevMode(h, 1, "PDF", nullptr); }, ML_ERR_PARAMETER},
    {"mlPrintDialog_buffer", [](int32_t h) { return mlPrintDialog(h, nullptr); }, ML_ERR_PARAMETER},
    {"mlDrawPolygon_points", [](int32_t h) { return mlDrawPolygon(h, 1, 1, nullptr); }, ML_ERR_PARAMETER},
    {"mlDrawText_text", [](int32_t h) { return mlDrawText(h, 0, 0, 1000, 1000, 128, 128, 0, 0, 0, 0, 0, nullptr); },
     ML_ERR_PARAMETER},
    {"mlExtDrawText_text", [](int32_t h) { return mlExtDrawText(h, 0, 0, 1000, 1000, 0, nullptr); }, ML_ERR_PARAMETER},
    {"mlDrawImage_file", [](int32_t h) { return mlDrawImage(h, 0, 0, 1000, 1000, 0, 2, nullptr); }, ML_ERR_PARAMETER},
    {"mlDrawBarcode_code",
     [](int32_t h) { return mlDrawBarcode(h, 0, 0, 1000, "30,60,90,120", 0, 1, 0, 0, nullptr, g_buffer); },
     ML_ERR_PARAMETER},
    {"mlDrawBarcode_result",
     [](int32_t h) { return mlDrawBarcode(h, 0, 0, 1000, "30,60,90,120", 0, 1, 0, 0, "490123456789", nullptr); },
     ML_ERR_PARAMETER},
    {"mlDrawGraph_values",
     [](int32_t h) { return mlDrawGraph(h, 1, 0, 0, 1000, 1000, nullptr, "", "0,100,10", "a,0", ""); },
     ML_ERR_PARAMETER},
    {"mlGetJobInfo_buffer", [](int32_t) { return mlGetJobInfo("PDF", 1, 100, nullptr); }, ML_ERR_PARAMETER},
    {"mlGetAllJobInfo_buffer", [](int32_t) { return mlGetAllJobInfo("PDF", 100, nullptr); }, ML_ERR_PARAMETER},
    // The file's absence is its creation error, told before any dialog is shown.
    {"mlMakeDevFile_file", [](int32_t) { return mlMakeDevFile("PDF", nullptr); }, ML_ERR_FILE_CREATE},
    {"drawDib_file", [](int32_t) { return drawDib(0, 1, 100, 96, nullptr, 0, 0, 0, 10, 10, 0x00CC0020, 1); },
     ML_ERR_PARAMETER},
};

class NullArguments : public BitmapPage, public ::testing::WithParamInterface<NullCase> { };

TEST_P(NullArguments, AreParameterErrors)
{
    EXPECT_EQ(GetParam().call(handle()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Exports, NullArguments, ::testing::ValuesIn(kNullCases),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
