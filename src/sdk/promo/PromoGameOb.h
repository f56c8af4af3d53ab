#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Split.h"

namespace eng {
class Sprite;
}

namespace orvex::sdk {

/// The SDK's stored lists and remote country lists are read as parts between separators.
using eng::splitText;

/// One promoted game of the promotion list.
class PromoGameOb {
public:
    std::string name, pkg, appid, icons, link, des;
    std::vector<std::string> listImgs;                 ///< `icons` split on ","
    std::vector<std::shared_ptr<eng::Sprite>> ListTT;  ///< loaded frames; empty until loaded

    /// Keeps the icon text and its addresses.
    void setImg(std::string_view icon);
    /// The icon address at `index`, or the empty text when out of range.
    std::string getImg(int index) const;
    /// The icon text.
    const std::string& getImgs() const { return icons; }
};

/// One entry of the more-games list.
class MoreGameOb {
public:
    std::string gameName, icon, gameId;
    int playOnClient = 0, isStatic = 0;
    std::string playAbleAds, linkStore;

    /// "name:..,icon:..,gid:..,play:N,stic:N,ads:.." and ",link:.." when there is a link.
    std::string toText() const;
    /// Reads the text form back; nothing when the text is 10 characters or shorter or has
    /// 4 parts or fewer. Unknown parts are ignored, and numbers that do not read give 0.
    static std::optional<MoreGameOb> fromText(std::string_view text);
};

}  // namespace orvex::sdk
