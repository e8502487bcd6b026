#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace testsupport {

// A parameterised case's name made of a readable text: ASCII letters and digits kept, a minus
// sign before a number written "minus", every run of anything else one "_" ("a named GＩ run"
// gives "a_named_G_run", "-4,10" gives "minus4_10"), "empty" for a text that keeps nothing.
// Stable from build to build, unlike a parameter's bytes.
inline std::string caseName(std::string_view text)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::string name;
    bool gap = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool sign = c == '-' && i + 1 < text.size() && isDigit(text[i + 1]) && (i == 0 || !isDigit(text[i - 1]));
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c);
        if (!kept && !sign) {
            gap = !name.empty();
            continue;
        }
        if (gap)
            name += '_';
        gap = false;
        if (sign)
            name += "minus";
        else
            name += c;
    }
    return name.empty() ? std::string("empty") : name;
}

// Names the cases of a table whose rows say what they are in `what`.
struct CaseNameOfWhat {
    template <typename Info> std::string operator()(const Info& info) const { return caseName(info.param.what); }
};

}  // namespace testsupport
