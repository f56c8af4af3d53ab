#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace orvex::sdk {

/// One campaign of the house open ad, as remote configuration gives it.
struct MyOpenAdsOb {
    int idOb = 0;
    int status = 0;  ///< 0 or less off; 1 with a close control; 2 without
    int countShow = 0;
    int playOnClient = 0;
    int isStatic = 0;  ///< 1: a static image in the popup; otherwise a creative for the player
    std::string linkAds;
    std::string btNo;
    std::string posBtNo;  ///< "x,y,w,h"
    std::string linkStore;

    /// The stored text: "id:..,sta:..,cou:..,play:..,stic:..,link:.." then "btn:", "pno:"
    /// and "lsto:" items when not empty, and the marker "v:2". Text items are escaped
    /// ("%2C" for a comma, "%25" for a percent sign) so that links with commas and the
    /// close-control rectangle come back whole.
    std::string ToString() const;
    /// Reads stored text, of this form or of the earlier unescaped one (where "link:"
    /// items set linkAds and a rectangle keeps its first number). False when too short
    /// or with too few items.
    bool fromString(std::string_view data);
    /// Four numbers "x,y,w,h", or none.
    static std::optional<std::array<float, 4>> getPos(std::string_view data);
    std::optional<std::array<float, 4>> getPosBtNo() const { return getPos(posBtNo); }
};

}  // namespace orvex::sdk
