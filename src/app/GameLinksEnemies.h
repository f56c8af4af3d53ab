#pragma once

// The enemies' side of the game's connections: what the level's spawner asks of the
// placeholders and of the enemies it makes from them, and which of the map's objects are keys.

namespace Drevak {
class EnemiesLink;
}

namespace brick::links {

Drevak::EnemiesLink& enemiesLink();

}  // namespace brick::links
