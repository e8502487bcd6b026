#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#if defined(PERTN_RECORDING_ENGINE_BUILD)
#define PERTN_RECORDING_ENGINE_API __attribute__((visibility("default")))
#else
#define PERTN_RECORDING_ENGINE_API
#endif

// A library in the engine's place: its lookup by ordinal hands out calls that note their name,
// arguments and result and forward to the real engine, so a test sees what the bridge asked of it.
struct RecordedCall {
    QString name;
    QStringList arguments;  // texts decoded from CP932, numbers in decimal
    int result = 0;
};

PERTN_RECORDING_ENGINE_API QList<RecordedCall> recordedEngineCalls();
PERTN_RECORDING_ENGINE_API void clearRecordedEngineCalls();
