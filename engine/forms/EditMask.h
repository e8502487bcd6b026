#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Settings of the instance that the edit masks read.
struct MlEditSettings {
    bool truncate = false;  // cut an overlong "@" or "&" value to the mask
    std::optional<char> fill;  // fills a numeric mask on overflow
};

// A formatted value and the error reported while formatting it (0, -71 or -72). An error
// may come with a result (a cut value, the fill on overflow), which is then still stored.
struct MlEditResult {
    QByteArray text;
    int error = 0;
};

// Formats a value through an edit mask: "@" right-aligns, "&" keeps the value as it is, any
// other mask is a numeric picture of "#", "0", "," and one ".".
MlEditResult applyEditMask(QByteArrayView mask, QByteArrayView value, const MlEditSettings& settings);
