#pragma once

namespace Drevak {

/// The state of the level that every gameplay component consults.
enum GAME_STATE : int {
    GS_FIRST = -1,       ///< no level: app start, main menu, and after a level is cleared
    GS_INITGAME = 0,     ///< a level was started in this frame
    GS_PAUSEGAME = 1,    ///< paused: pause menu, or a rewarded advert on screen
    GS_PLAYING = 2,      ///< being played
    GS_WAIT_REVIVE = 3,  ///< waiting for the revive offer
    GS_GAMEOVER = 4,     ///< the win or lose sequence is running or has ended
};

/// Names and numbers that gameplay shares.
struct Constant {
    static constexpr const char* layerMainPlayer = "Player";  ///< layer and tag of the hero
    static constexpr const char* layerItemGame = "Item";
    static constexpr const char* layerTrapGame = "Trap";
    static constexpr const char* layerItemPlatform = "ItemPlatform";
    static constexpr const char* layerPlatform = "Platform";
    static constexpr const char* layerEnemy = "Enemy";
    static constexpr const char* layerGround = "Ground";
    static constexpr int minCoinKillEnemy = 0;          ///< fewest coins a killed enemy drops
    static constexpr int maxCoinKillEnemy = 6;          ///< most coins a killed enemy drops (inclusive)
    static constexpr float timeCountdownRevive = 6.0f;  ///< seconds of the revive offer
};

}  // namespace Drevak
