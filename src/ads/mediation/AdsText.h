#pragma once
#include <string_view>
#include <vector>

namespace orvex::sdk {

/// The parts of `text` between the separators, empty parts kept: "a;;b" gives "a", ""
/// and "b", and an empty text gives one empty part. The ad settings' text formats are all
/// read through it.
inline std::vector<std::string_view> splitAll(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

}  // namespace orvex::sdk
