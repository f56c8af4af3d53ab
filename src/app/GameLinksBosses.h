#pragma once

namespace Drevak {
class EnemiesLink;
}

namespace brick {

/// Connects the bosses to the HUD's boss bar and the hero's boss hooks (the dragon's aim
/// offset, a boss's health), and gives the level session a connection to the bosses for
/// finding and pausing them.
void connectBosses();
void disconnectBosses();

/// The level session's connection to the bosses: finding them in a map and pausing them.
Drevak::EnemiesLink& bossesLink();

}  // namespace brick
