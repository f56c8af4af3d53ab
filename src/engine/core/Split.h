#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// The parts of `text` between the separators, empty parts kept: "a;;b" gives "a", ""
/// and "b", and an empty text gives one empty part. The stored lists and settings texts
/// are all read through it.
inline std::vector<std::string_view> splitAll(std::string_view text, std::string_view sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t at = sep.empty() ? std::string_view::npos : text.find(sep, start);
        out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + sep.size();
    }
}

inline std::vector<std::string_view> splitAll(std::string_view text, char sep) {
    return splitAll(text, std::string_view(&sep, 1));
}

/// The same parts as owned texts, for lists that outlive the text they came from.
inline std::vector<std::string> splitText(std::string_view text, char sep) {
    std::vector<std::string> out;
    for (std::string_view part : splitAll(text, sep))
        out.emplace_back(part);
    return out;
}

}  // namespace eng
