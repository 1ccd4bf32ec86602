#pragma once
// Names of table cases for GoogleTest's name generators: readable, and the same from build to
// build, so that `ctest -R` can pick one case.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace testnames {

/// A labelled number: ("Stage", -1) gives "StageMinus1".
inline std::string number(std::string_view label, long long value) {
    return std::string(label) + (value < 0 ? "Minus" : "") + std::to_string(value < 0 ? -value : value);
}

/// Labelled numbers joined: {{"Stage", 4}, {"Lang", 2}} gives "Stage4Lang2".
inline std::string numbers(std::initializer_list<std::pair<std::string_view, long long>> parts) {
    std::string name;
    for (const auto& [label, value] : parts) name += number(label, value);
    return name;
}

/// The ASCII letters and digits of a text ("None" when it has none, or is null).
inline std::string word(const char* text) {
    std::string name;
    for (const char* c = text; c && *c; ++c)
        if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9')) name += *c;
    return name.empty() ? "None" : name;
}

}  // namespace testnames
