#include "bridge/RMirelAccess.h"
#include "bridge/RReport.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct MessageCase {
    int code;
    const char* message;  // UTF-8
};

// The table's rows at its edges and the two codes of the bridge; -5 and 0 have no message.
const MessageCase kMessages[] = {
    {-1, "ML0001 オープンエラー"},
    {-72, "ML0072 フィールドオーバーフロー"},
    {-96, "ML0096 メタファイル作成エラー"},
    {-107, "ML0107 ウィンドウ解像度エラー"},
    {-1001, "ML1001 標準プリンタ設定なし"},
    {-1002, "ML1002 データクラスなし"},
    {-5, ""},
    {-999, ""},
    {0, ""},
    {-2147483647 - 1, ""},
};

class ErrorStrings : public ::testing::TestWithParam<MessageCase> {
protected:
    static void SetUpTestSuite() { InitRMirelAccessDLL(); }
};

TEST_P(ErrorStrings, CodeGivesItsMessage)
{
    const CRReport report;
    EXPECT_EQ(report.GetErrorString(GetParam().code), QString::fromUtf8(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(Table, ErrorStrings, ::testing::ValuesIn(kMessages), [](const auto& info) {
    return "code_" + testsupport::caseName(std::to_string(info.param.code));
});

// Each message names its own code: the id rule and the table agree over the engine's codes and the
// bridge's. (Codes -201 and -202 share the ids of -1001 and -1002 by that rule; no one returns them.)
TEST(ErrorStringTable, EveryMessageBeginsWithItsCode)
{
    InitRMirelAccessDLL();
    const CRReport report;
    int found = 0;
    for (int code = -1; code >= -1100; --code) {
        if (code < -200 && code > -1000)
            continue;
        const QString message = report.GetErrorString(code);
        if (message.isEmpty())
            continue;
        ++found;
        EXPECT_TRUE(message.startsWith(QStringLiteral("ML%1 ").arg(-code, 4, 10, QLatin1Char('0')))) << code;
    }
    EXPECT_EQ(found, 73);
}

}  // namespace
