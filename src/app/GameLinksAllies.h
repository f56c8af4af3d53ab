#pragma once

// The allies' side of the game's connections: keys and cages light the HUD, bosses' shots
// reach the freed archer.

namespace brick::links {

void connectAllies();
void disconnectAllies();

}  // namespace brick::links
