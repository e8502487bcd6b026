#pragma once

#include <QString>

#include <array>

class QIODevice;

// Standard times of the ten JRA courses, turf and dirt, 1000 m to 3600 m, in tenths of a second.
class CKijyunTime {
public:
    static constexpr int kRows = 27;
    static constexpr int kCourses = 10;

    // Clears both arrays and reads the table. False when the file cannot be opened or read;
    // the path form shows string 122 then. What was read before an error stays.
    bool load(QIODevice& device);
    bool LoadKijyunTime(const QString& path);

    // 0 when no time is set or the distance or course lies outside the table.
    int GetKijyunTime(int trackCode, int kyori, int jyoCode) const;

private:
    using Times = std::array<int, kRows * kCourses>;

    static int indexOf(int kyori, int jyoCode);
    void readRow(const QByteArray& line, Times& times);

    Times m_turf{};
    Times m_dirt{};
};
