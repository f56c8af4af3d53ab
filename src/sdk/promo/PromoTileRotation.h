#pragma once
#include <cstdint>
#include <optional>

#include "sdk/promo/PromoGameOb.h"

namespace eng {
class SceneObject;
}

namespace orvex::sdk {

/// How a screen fills its promo tiles: the first show chooses the promoted game, a show
/// more than 90 s after the last change moves on to the next one, and in between the
/// same game stays. The icon comes from the download cache when it is there; without it
/// a game whose icon is cached is shown in its place, and failing that the tile loads
/// its own. The main menu has one of these, and the win popup one for all its tiles.
class PromoTileRotation {
public:
    int64_t timeShoPromogame = 0;            ///< epoch ms when the promoted game last changed
    std::optional<PromoGameOb> gameProCurr;  ///< the game shown

    static constexpr int64_t kRotateMillis = 89'999;
    static constexpr int kIconSize = 100;

    /// Hides the tile and shows it again with the game of the moment, if there is one. A
    /// tile without a PromoGame stays hidden.
    void show(eng::SceneObject& tile);
};

}  // namespace orvex::sdk
