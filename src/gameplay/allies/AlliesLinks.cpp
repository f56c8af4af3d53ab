/*
 * Holds the one shared AlliesLinks, built on the first get() call.
 */
#include "gameplay/allies/AlliesLinks.h"

namespace Drevak {

AlliesLinks& AlliesLinks::get() {
    static AlliesLinks links;
    return links;
}

}  // namespace Drevak
