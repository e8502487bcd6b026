#pragma once

#include <QString>

#include <array>
#include <optional>

// What the class correction of a race's track index looks at.
struct ClassHoseiInput {
    int syubetu = 0;  // race type
    std::array<int, 5> jyoken{};  // the five condition codes
    QString kigo;  // race symbol code; second character "2": fillies and mares
    int jyoCode = 0;  // course code
    int month = 0;  // month of the race day
    QString grade;  // grade code, one letter
    bool dirt = false;
};

// The correction for the class of a race: strong fields are lifted, maiden races lowered.
// Nothing for a race type without a condition, or an open race with a grade outside "A" to "E".
std::optional<int> ClassHosei(const ClassHoseiInput& race);
