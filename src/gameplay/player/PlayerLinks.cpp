/*
 * Holds the one shared set of links, built on first use.
 */
#include "gameplay/player/PlayerLinks.h"

namespace Drevak {

PlayerLinks& PlayerLinks::get() {
    static PlayerLinks links;
    return links;
}

}  // namespace Drevak
